# bash completion for quilla-mouse: options, command words, profile names
# (as `quilla-mouse profiles` lists them) and files.

_quilla_mouse_profiles()
{
    # "* 1 Name" / "  2 Name": the name is everything after the position.
    "$1" $3 profiles 2>/dev/null | sed -n 's/^[* ] [0-9]* //p'
}

# Profile names matching $2 ($3: a --demo option), one a line (names may hold spaces).
_quilla_mouse_names()
{
    local IFS=$'\n' name
    COMPREPLY=()
    for name in $(_quilla_mouse_profiles "$1" "" "$3"); do
        [[ $name == "$2"* ]] && COMPREPLY+=("$(printf '%q' "$name")")
    done
}

_quilla_mouse()
{
    local cur prev words cword
    _init_completion -n = || return

    local commands="status profiles profile dpi export import"
    local options="--help --version --demo --demo=553 --demo=560 --log-traffic --tray --json --name"

    # The command word and how many arguments follow it.
    local i command="" argc=0 demo=""
    for ((i = 1; i < cword; i++)); do
        case "${words[i]}" in
            --demo*) demo=${words[i]} ;;  # the demo's own profiles
            -*) ;;
            *)
                if [[ -z $command ]]; then
                    command=${words[i]}
                else
                    ((argc++))
                fi
                ;;
        esac
    done

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
        return
    fi

    case "$command" in
        "")
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
            ;;
        profile)
            ((argc == 0)) && _quilla_mouse_names "${words[0]}" "$cur" "$demo"
            ;;
        export)
            if ((argc == 0)); then
                _quilla_mouse_names "${words[0]}" "$cur" "$demo"
            elif ((argc == 1)); then
                _filedir pf
            fi
            ;;
        import)
            ((argc == 0)) && _filedir pf
            ;;
        dpi)
            ((argc == 0)) && COMPREPLY=($(compgen -W "1 2 3 4 5 6 7 8" -- "$cur"))
            ;;
    esac
} &&
    complete -F _quilla_mouse quilla-mouse
