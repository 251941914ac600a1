"""Shared fixtures: the scripts the cases play, the saves they damage, and file makers."""
import json
import os
import socket
import tempfile

from formats import encode_save, format_prefs

# The player's progress the cases start from, and an older copy of it (the backup).
SAVE_VALUES = {"coins": 1000, "cantidad1": 3, "cantidad2": 2, "cantidad3": 1, "cantidad5": 5}
BACKUP_VALUES = {"coins": 700, "cantidad1": 2, "cantidad2": 2}
PREFS_VALUES = {"Niveles1scorestart": 53000, "Niveles2": 1, "Niveles2scorestart": 40000,
                "Niveles3": 1, "Musica": -10.0, "Sonidos": -5.0, "PistaPrimerTiro": 1}
PREFS_BACKUP_VALUES = {"Niveles1scorestart": 50000, "Niveles2": 1, "Musica": -10.0}

NOTICE = {"path": "objects.Aviso progreso.active", "equals": True}
VIDEO_GAP = 5.6  # a video lasts 5 s


def _videos(count, told=False):
    events = [{"t": 0.5, "expect": NOTICE}] if told else []
    events += [{"t": round(0.8 + VIDEO_GAP * i, 2), "click": "Boton video"} for i in range(count)]
    events.append({"t": round(0.8 + VIDEO_GAP * count + 0.5, 2),
                   "expect": {"path": "scene", "equals": "Menu"}})
    return {"events": events}


_TO_LEVEL_1 = [{"t": 0.8, "click": "Boton principal"}, {"t": 1.2, "click": "Mundo 1"},
               {"t": 1.6, "click": "Nivel 1"}]


def _win(told=False):
    events = [{"t": 0.5, "expect": NOTICE}] if told else []
    return {"events": events + _TO_LEVEL_1 + [
        {"t": 2, "shoot": {"character": 1, "pull": [-2.4, -0.8]}},
        {"t": 2, "shoot": {"character": 2, "pull": [-2.4, -0.6]}},
        {"t": 20, "expect": {"path": "statics.enemiesLeft", "equals": 0}},
        {"t": 20, "click": "Boton continuar"},
        {"t": 25, "expect": {"path": "objects.Hud resultado.active", "equals": True}}]}


def _shop():
    return {"events": _TO_LEVEL_1 + [
        {"t": 5.4, "click": "Boton personaje 1"}, {"t": 5.9, "click": "Boton tienda"},
        {"t": 6.3, "click": "Comprar 1"}, {"t": 6.6, "click": "Comprar 2"},
        {"t": 7.2, "click": "Tienda/Cerrar"},
        {"t": 8, "expect": {"path": "scene", "equals": "Gameplay"}}]}


SCRIPTS = {
    "videos2.json": _videos(2),                 # +100 coins, two saves
    "videos2_told.json": _videos(2, told=True),  # and the player is told of a problem
    "videos2_told_late.json": {"events": _videos(2)["events"][:2] + [
        {"t": 6.5, "expect": NOTICE}] + _videos(2)["events"][2:]},  # told at the first save
    "videos40.json": _videos(40),               # +2000 coins
    "videos4.json": _videos(4),
    "win.json": _win(),                         # level 1 from the menu, won: +6 coins, prefs
    "win_told.json": _win(told=True),
    "shop.json": _shop(),                       # power-ups 1 and 2 bought: -25 coins
    "idle.json": {"events": [{"t": 2, "expect": {"path": "scene", "equals": "Menu"}}]},
    "level_idle.json": {"events": [{"t": 2, "expect": {"path": "scene", "equals": "Gameplay"}}]},
}
WIN_COINS = 6          # level 1 won with three stars
SHOP_SPENT = {"coins": 25}


def build(fx, root):
    os.makedirs(fx, exist_ok=True)
    for name, script in SCRIPTS.items():
        with open(os.path.join(fx, name), "w") as f:
            json.dump(script, f)


def save_bytes(values=None):
    return encode_save({**SAVE_VALUES, **(values or {})})


def backup_bytes():
    return encode_save(BACKUP_VALUES)


def prefs_bytes():
    return format_prefs(PREFS_VALUES)


def prefs_backup_bytes():
    return format_prefs(PREFS_BACKUP_VALUES)


def write(path, data):
    """Writes a new file at path; a link or hard link there is replaced, never written through
    (the assets copy shares its files with the repository)."""
    if os.path.lexists(path):
        os.unlink(path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def sparse(path, size):
    if os.path.lexists(path):
        os.unlink(path)
    with open(path, "wb") as f:
        f.truncate(size)


def make_socket(path):
    """A listening-less Unix socket at path (made at a short name, then moved: sun_path is
    short)."""
    short = tempfile.mktemp(prefix="ra-", dir="/tmp")
    s = socket.socket(socket.AF_UNIX)
    s.bind(short)
    s.close()
    if os.path.lexists(path):
        os.unlink(path)
    os.rename(short, path)


def make_special(path, kind):
    """Puts a special file at path: fifo, folder, socket, loop, dangling, zero, urandom, null,
    full."""
    if os.path.lexists(path):
        if os.path.isdir(path) and not os.path.islink(path):
            os.rmdir(path)
        else:
            os.unlink(path)
    if kind == "fifo":
        os.mkfifo(path)
    elif kind == "folder":
        os.mkdir(path)
    elif kind == "socket":
        make_socket(path)
    elif kind == "loop":
        os.symlink(os.path.basename(path), path)
    elif kind == "loop2":
        os.symlink(path + ".other", path)
        os.symlink(path, path + ".other")
    elif kind == "dangling":
        os.symlink(path + ".nowhere", path)
    elif kind in ("zero", "urandom", "null", "full"):
        os.symlink(f"/dev/{kind}", path)
    else:
        raise ValueError(kind)


def put(path, data=None, special=None, size=None):
    """A special file, a sparse file of size bytes, or data at path (nothing when all None)."""
    if special:
        make_special(path, special)
    elif size is not None:
        sparse(path, size)
    elif data is not None:
        write(path, data)


def read_only_lock(folder):
    """The folder's lock file made read-only for the other user, everything else writable."""
    write(f"{folder}/resortera.lock", b"")
    os.chmod(folder, 0o777)
    for name in os.listdir(folder):
        os.chmod(f"{folder}/{name}", 0o444 if name == "resortera.lock" else 0o666)


SPECIAL_KINDS = ["fifo", "folder", "socket", "loop", "loop2", "dangling", "zero", "urandom",
                 "null"]
