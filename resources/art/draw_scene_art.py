#!/usr/bin/env python3
"""Draws every image of the scene and renders it to PNG under resources/.

Usage: draw_scene_art.py [--svg-dir DIR] [--only SUBSTRING]

Image addresses: the three frame pictures are "qrc:/modules/img/<file>.png";
the gun pictures "qrc:/gun/modules/img/skin1/gun/<file>.png"; every other one
"qrc:/<group>/modules/img/skin1/<group>/<file>.png", where <file> is the
property name without its "source" prefix, first letter in lower case unless
the name is "Mouse" followed by a capital letter or a digit. Files are placed
at resources/ + the address without "qrc:/", so compiling resources/ with
prefix "/" keeps the addresses.

Besides the PNGs it writes images.cmake (the file list for the build),
images.txt (the qrc addresses), the scene's table of image names by group
(resources/modules/qml/basic/sceneImages.js, which SceneArt.qml checks names
against; the three frame pictures form the group "frame") and
mouse_hotspots.txt (button centres on the top view of the mouse). Needs
rsvg-convert (Debian package librsvg2-bin).
"""

import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import gun_art  # noqa: E402
import mouse_art  # noqa: E402
import ui_art  # noqa: E402

RESOURCES = os.path.dirname(HERE)
SKIN = 1
SCENE_IMAGE_TABLE = os.path.join(RESOURCES, "modules", "qml", "basic", "sceneImages.js")


def file_name(name):
    if re.match(r"Mouse[A-Z0-9]", name):
        return name
    return name[0].lower() + name[1:]


def grouped_path(group, name):
    return f"{group}/modules/img/skin{SKIN}/{group}/{file_name(name)}.png"


def all_images():
    """(path below resources/, svg, property name) for every picture."""
    images = [(f"modules/img/{name}.png", svg, name) for name, svg in ui_art.fixed_images()]
    groups = {
        "mouse": mouse_art.mouse_group(),
        "index": ui_art.index_group(),
        "xySetting": ui_art.xy_group(),
        "profile": ui_art.profile_group(),
        "lightControl": ui_art.light_group(),
        "dpiSetting": ui_art.dpi_group(),
        "macros": ui_art.macro_group(),
    }
    groups.update(ui_art.rate_groups())
    for group, members in groups.items():
        images += [(grouped_path(group, name), svg, name) for name, svg in members]
    images += [(f"gun/modules/img/skin1/gun/{name}.png", svg, name) for name, svg in gun_art.gun_images()]
    return images


def render(svg_path, png_path):
    os.makedirs(os.path.dirname(png_path), exist_ok=True)
    subprocess.run(["rsvg-convert", "--format=png", "-o", png_path, svg_path], check=True)


def image_table(images):
    """{group: [file name, ...]} in drawing order; "frame" for modules/img."""
    table = {}
    for rel, _, _ in images:
        group = rel.split("/")[0]
        table.setdefault("frame" if group == "modules" else group, []).append(rel.rsplit("/", 1)[1][:-4])
    return table


def write_lists(images):
    paths = sorted(p for p, _, _ in images)
    with open(os.path.join(HERE, "images.cmake"), "w", encoding="utf-8") as out:
        out.write("# Written by draw_scene_art.py: the scene's images, below resources/.\n")
        out.write("# Compiled with prefix \"/\" and base resources/ they keep their qrc addresses.\n")
        out.write("set(QM_SCENE_IMAGES\n")
        out.writelines(f"  ${{CMAKE_CURRENT_LIST_DIR}}/../{p}\n" for p in paths)
        out.write(")\n")
    with open(os.path.join(HERE, "images.txt"), "w", encoding="utf-8") as out:
        out.writelines(f"qrc:/{p}\n" for p in paths)
    with open(SCENE_IMAGE_TABLE, "w", encoding="utf-8") as out:
        out.write(".pragma library\n")
        out.write("// Written by draw_scene_art.py: the name of every image of the scene by its\n")
        out.write("// group, as SceneArt.qml addresses them (\"frame\": the window's own pictures).\n")
        out.write("var names = {\n")
        groups = list(image_table(images).items())
        for index, (group, names) in enumerate(groups):
            out.write(f'    "{group}": [\n')
            line = "       "
            for name in names:
                item = f' "{name}",'
                if len(line) + len(item) > 100:
                    out.write(line + "\n")
                    line = "       "
                line += item
            out.write(line[:-1] + "\n")
            out.write("    ]" + ("," if index + 1 < len(groups) else "") + "\n")
        out.write("}\n")
    with open(os.path.join(HERE, "mouse_hotspots.txt"), "w", encoding="utf-8") as out:
        width, height = mouse_art.FRONT_SIZE
        out.write(f"# Button centres on MouseFront / Mouse<i> / Mouse<i>S ({width} x {height} pixels)\n")
        out.write("# button  x  y  what\n")
        names = ["left", "right", "wheel", "forward (side)", "back (side)", "DPI+", "DPI-", "fire"]
        for index, ((x, y), what) in enumerate(zip(mouse_art.HOTSPOTS, names)):
            out.write(f"{index} {x} {y} {what}\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--svg-dir", help="keep the SVG sources in this folder")
    parser.add_argument("--only", help="render only paths containing this text")
    args = parser.parse_args()
    if shutil.which("rsvg-convert") is None:
        sys.exit("rsvg-convert not found: install the package librsvg2-bin")

    images = all_images()
    if len({p for p, _, _ in images}) != len(images):
        sys.exit("two images share one file name")
    svg_dir = args.svg_dir or tempfile.mkdtemp(prefix="scene-art-")
    jobs = []
    for rel, svg, _ in images:
        if args.only and args.only not in rel:
            continue
        svg_path = os.path.join(svg_dir, rel.replace("/", "_")[:-4] + ".svg")
        with open(svg_path, "w", encoding="utf-8") as out:
            out.write(svg)
        jobs.append((svg_path, os.path.join(RESOURCES, rel)))
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        list(pool.map(lambda job: render(*job), jobs))
    if not args.svg_dir:
        shutil.rmtree(svg_dir)
    if not args.only:
        write_lists(images)
    print(f"rendered {len(jobs)} of {len(images)} images")


if __name__ == "__main__":
    main()
