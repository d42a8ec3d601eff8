/*
 * Builds the fixed list of key codes and the built-in display names that pair with them by
 * position, and resolves names to codes and back. codes() is shared by every catalogue, while each
 * KeyCatalogue holds its own names, which setNames() replaces. codeOfStoredName() tries the
 * current names, then the built-in ones, then a fixed table of older names.
 */
#include "key_catalogue.h"

namespace {

// Order matters: index i here pairs with index i of builtInNames and of any language list, so
// inserting a code shifts every name after it.
QList<int> buildCodes()
{
    QList<int> codes;
    for (int code = 0x04; code <= 0x73; ++code)
        codes << code;
    // Eight further keyboard usages, named "Keypad" to "Lang2" by builtInNames.
    codes << 0x85 << 0x87 << 0x88 << 0x89 << 0x8A << 0x8B << 0x90 << 0x91;
    for (int code = 0xE0; code <= 0xE7; ++code)
        codes << code;
    // The mouse buttons, named "MS-L" to "MS-B5".
    for (int code = 0xF0; code <= 0xF4; ++code)
        codes << code;
    return codes;
}

QStringList builtInNames()
{
    QStringList names;
    // Names follow buildCodes position by position; the letters cover 0x04 to 0x1D.
    for (char c = 'A'; c <= 'Z'; ++c)
        names << QString(QLatin1Char(c));
    names << "1" << "2" << "3" << "4" << "5" << "6" << "7" << "8" << "9" << "0";
    names << "Enter" << "Esc" << "Backspace" << "Tab" << "Space";
    names << "-" << "=" << "[" << "]" << "\\" << "\\" << ";" << "'" << "`" << "," << "." << "/";
    names << "Caps";
    for (int f = 1; f <= 12; ++f)
        names << QStringLiteral("F%1").arg(f);
    names << "PrtSc" << "ScrLk" << "Pause" << "Ins" << "Home" << "PgUp" << "Del" << "End" << "PgDn";
    names << QString(QChar(0x25BA)) << QString(QChar(0x25C4)) << QString(QChar(0x25BC)) << QString(QChar(0x25B2));
    names << "NumLk";
    names << "KP/" << "KP*" << "KP-" << "KP+" << "KPEnter" << "KP1" << "KP2" << "KP3" << "KP4" << "KP5" << "KP6"
          << "KP7" << "KP8" << "KP9" << "KP0" << "KP.";
    names << "Eur2" << "App" << "Power" << "KP=";
    for (int f = 13; f <= 24; ++f)
        names << QStringLiteral("F%1").arg(f);
    names << "Keypad" << "Intl1" << "Intl2" << "Intl3" << "Intl4" << "Intl5" << "Lang1" << "Lang2";
    names << "LCtrl" << "LShift" << "LAlt" << "LWin" << "RCtrl" << "RShift" << "RAlt" << "RWin";
    names << "MS-L" << "MS-R" << "MS-M" << "MS-B4" << "MS-B5";
    return names;
}

// Names earlier versions gave these keys, which macro files written then
// still hold. ("Intl2" named 0x89 too, but it was always read as 0x88.)
struct FormerName
{
    const char *name;
    int code;
};
constexpr FormerName kFormerNames[] = {
    {"Back", 0x2A}, {"Prt", 0x46}, {"Scr", 0x47}, {"Pau", 0x48}, {"Hom", 0x4A},
    {"Pgu", 0x4B}, {"PgD", 0x4E}, {"Num", 0x53},
};

} // namespace

KeyCatalogue::KeyCatalogue()
    : m_names(builtInNames())
{
    // Debug builds check that both lists hold kSize entries, the pairing every lookup relies on.
    Q_ASSERT(m_names.size() == kSize && codes().size() == kSize);
}

const QList<int> &KeyCatalogue::codes()
{
    // Built once and shared, since the codes do not depend on the language.
    static const QList<int> all = buildCodes();
    return all;
}

void KeyCatalogue::setNames(const QStringList &names)
{
    // Starts from the built-in names on each call, so names from an earlier list never survive in
    // positions the new list leaves out.
    m_names = builtInNames();
    for (int i = 0; i < kSize && i < names.size(); ++i) {
        if (!names.at(i).isEmpty())
            m_names[i] = names.at(i);
    }
}

int KeyCatalogue::codeOf(const QString &name) const
{
    if (name.isEmpty())
        return 0;
    const qsizetype at = m_names.indexOf(name);
    // indexOf finds the first equal name, so when two names are equal, the earlier position's code
    // wins.
    return at < 0 ? 0 : codes().at(at);
}

int KeyCatalogue::codeOfStoredName(const QString &name) const
{
    // A name found among the current names wins even where the built-in list gives it another
    // code: a language naming position 0 "B" makes "B" read as 0x04.
    if (const int code = codeOf(name))
        return code;
    // Built once here, because m_names may hold a language's names instead of the built-in ones.
    static const QStringList builtIn = builtInNames();
    const qsizetype at = builtIn.indexOf(name);
    if (at >= 0)
        return codes().at(at);
    // Former names are tried last, so any current or built-in name equal to one of them takes
    // precedence.
    for (const FormerName &former : kFormerNames) {
        if (name == QLatin1StringView(former.name))
            return former.code;
    }
    return 0;
}

QString KeyCatalogue::nameOf(int code) const
{
    // The position in codes() picks the name; a code not in the catalogue, such as 0x74, gives the
    // empty text.
    const qsizetype at = codes().indexOf(code);
    return at < 0 ? QString() : m_names.at(at);
}
