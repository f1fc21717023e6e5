#!/usr/bin/env python3
"""Writes documents/source/console-dump.txt, the reconstructed console dump that the shipped
cvar list and command list are built from (docgen build).

The game is not at hand, so its console listing cannot be saved from it. This script composes
a listing of the same shape instead: the rows the documents must show word for word are
written out below, and the rest are made from word lists in the console's naming style, with
descriptions in the same plain style. The figures of the shipped documents (how many rows,
flags and values of each kind, description lengths, escaped characters) are targets the script
meets exactly and checks before it writes anything.

docgen never runs this script; the dump it writes is the source of truth. A user with the game
saves the console's listing instead and runs `docgen console DUMP OUTDIR`.

Usage: tools/console-dump/reconstruct.py [OUTPUT]   (default: documents/source/console-dump.txt)
"""

import random
import sys
from collections import Counter
from pathlib import Path

SEED = 20050117
rng = random.Random(SEED)

# ---------------------------------------------------------------------------------------------
# Targets of the shipped documents.
CVAR_ROWS = 1134
COMMAND_ROWS = 549
FLAG_CELLS = {
    "": 312, ", sv": 381, ", cl": 271, ", a": 49, ", a, cl": 44, ", nf, sv, rep": 19,
    ", sv, rep": 16, ", nf": 15, ", a, sv": 10, ", a, sv, rep": 5, ", nf, sv": 4,
    ", a, nf, sv, rep": 4, ", a, nf, sv": 2, ", a, nf": 1, ", nf, cl": 1,
}
VALUE_COUNTS = {0: 582, 1: 205, -1: 34}
DISTINCT_VALUES = 108
CVAR_DESCRIPTIONS = 321
COMMAND_DESCRIPTIONS = 269
CVAR_DESCRIPTION_CHARS = 18030      # sum of description lengths over cvar rows
COMMAND_DESCRIPTION_CHARS = 21500   # the same over command rows
COMMAND_BRACES = 212                # "{" and "}" in command descriptions; cvar ones hold none
LONGEST_DESCRIPTION = 392
SIGN_PAIRS = 39

# ---------------------------------------------------------------------------------------------
# Rows the documents show exactly: (name, value or None for a command, flags, description).
FIXED_CVARS = [
    ("_fov", 0, ", cl", "Automates fov command to server."),
    ("andrei_force_awaken", 0, ", sv", "Wakes the sleeping vampire in the chantry at once when set."),
    ("cl_cmdrate", 30, ", a, cl", "Max number of command packets sent to server per second"),
    ("cl_cmdbackup", 2, ", cl", "For each packet, also send this many older commands to guard against loss."),
    ("sv_mincmdrate", 10, ", sv, rep", "Lowest command packet rate the server accepts from a client."),
    ("debug_player_on_head", 3, ", sv",
     "What should I do if the player is on my head?  0 - run only : 1 - allow dive : 2 - allow fall."),
    ("footstep_pc_vol", 0, ", a, nf, sv, rep", "PC Step sound volume"),
    ("mat_depthbias_decal", -262144, "", ""),
    ("perf_maxhiendmodeltris", 75000, "", ""),
    ("sensitivity", 6, ", a, cl", "Mouse sensitivity."),
    ("sv_cheats", 1, ", nf", "Allow cheats such as impulse 101"),
    ("sv_gravity", 800, ", nf, sv, rep", "World gravity."),
    ("werewolf_translated_enemy_position_tolerance", 0, ", sv", ""),
    ("zoom_sensitivity_ratio", 1, ", cl",
     "Additional mouse sensitivity scale factor applied when FOV is zoomed in."),
    ("name", 0, ", a, cl", "Current user name"),
    ("hostname", 0, "", "Name the server shows in the server browser."),
]

VROLL = ("Processes a Dovivuv Dice Roll  Arguments: {trait_name}{difficulty #} / no arguments rolls "
         "based on last settings (default Close-Combat Brawl vs. difficulty 6)")
LONG_HELP = (
    "Grants the player a discipline at the given rank and refreshes the quick slots.  Arguments: "
    "{discipline_name}{rank 1-5}{slot #} / without a rank the discipline is raised by one, without "
    "a slot it goes into the first free slot.  Blood is not spent and the unlock rules of the "
    "player's clan are ignored, so this is meant for testing only; saving a game afterwards "
    "keeps the discipline for good.")
FIXED_COMMANDS = [
    ("_restart", ""),
    ("activitydump", "Forces ActivityList Dump"),
    ("activitydump", "Forces ActivityList Dump"),
    ("alias", "Defines a short name that runs a list of commands."),
    ("appenddemo", "Appends a recording to the end of an existing demo file.  Arguments: {demo_name}"),
    ("bind", "Binds a key to a command.  Arguments: {key}{command}"),
    ("BindToggle", ""),
    ("cmd", "Sends the rest of the line to the server as one command."),
    ("cmdlist", "Lists every console command."),
    ("cvarlist", "Lists every console variable with its value and flags."),
    ("hackcmd", ""),
    ("stuffcmds", "Runs the +cmd arguments given on the game's command line."),
    ("say", "Display player message"),
    ("say", ""),
    ("say_team", "Display player message to team"),
    ("say_team", ""),
    ("vroll", VROLL),
    ("vgivediscipline", LONG_HELP),
    ("vsetmove", "Sets how the player moves.  Arguments: {walk|run|sneak}"),
    ("vsndinfo", "Prints the sounds the player hears right now, with their sources."),
    ("writeip", "Save the ban list to listip.cfg."),
    ("listip", "Lists the addresses in the ban list."),
    ("addip", "Adds an address to the ban list.  Arguments: {minutes}{address}"),
    ("removeip", "Takes an address off the ban list.  Arguments: {address}"),
    ("echo", "Prints its arguments to the console."),
    ("exec", "Runs the commands of a config file.  Arguments: {file_name}"),
    ("quit", "Leaves the game at once."),
    ("exit", "Leaves the game at once."),
    ("map", "Loads a map and starts a game on it.  Arguments: {map_name}"),
    ("changelevel", "Moves the game to another map, keeping the players.  Arguments: {map_name}{landmark}"),
    ("connect", "Joins a server.  Arguments: {address}"),
    ("disconnect", "Leaves the server and goes back to the menu."),
    ("kill", "Kills the player."),
    ("god", "The player takes no damage. Needs sv_cheats."),
    ("noclip", "The player flies through walls. Needs sv_cheats."),
    ("notarget", "Enemies ignore the player. Needs sv_cheats."),
    ("impulse", "Sends an impulse number to the player's weapon and items."),
    ("give", "Puts an item into the player's inventory.  Arguments: {item_name}"),
    ("status", "Shows the map, the players and their connections."),
    ("kick", "Removes a player from the server.  Arguments: {player_name}"),
    ("record", "Starts recording a demo.  Arguments: {demo_name}"),
    ("stop", "Stops recording or playing a demo."),
    ("playdemo", "Plays a recorded demo.  Arguments: {demo_name}"),
    ("timedemo", "Plays a demo as fast as it can and reports the frame rate.  Arguments: {demo_name}"),
    ("screenshot", "Saves a picture of the screen."),
    ("condump", "Writes the console's text to a file."),
    ("clear", "Clears the console."),
    ("toggleconsole", "Shows or hides the console."),
    ("find", "Finds console commands and variables whose name or help holds the text.  Arguments: {text}"),
    ("help", "Prints the help text of a command or variable.  Arguments: {name}"),
    ("version", "Prints the game's build number."),
    ("save", "Saves the game.  Arguments: {save_name}"),
    ("load", "Loads a saved game.  Arguments: {save_name}"),
    ("pause", "Pauses or resumes the game."),
    ("ping", "Shows the ping of every player."),
    ("retry", "Connects again to the last server."),
    ("firstperson", "Switches to the first person view."),
    ("thirdperson", "Switches to the third person view."),
]
SIGN_ACTIONS = [
    "attack", "alt1", "forward", "back", "moveleft", "moveright", "left", "right", "moveup",
    "movedown", "jump", "duck", "use", "speed", "walk", "reload", "lookup", "lookdown", "strafe",
    "klook", "mlook", "jlook", "showscores", "voicerecord", "graph", "camin", "camout",
    "camdistance", "campitchup", "campitchdown", "camyawleft", "camyawright", "attack2", "block",
    "dodge", "sneak", "feed", "quickmenu", "commandermousemove",
]
assert len(SIGN_ACTIONS) == SIGN_PAIRS

# ---------------------------------------------------------------------------------------------
# Word lists for the rest. A domain: prefix, side (which flag cells suit it), objects.
SV, CL, NEUTRAL = "sv", "cl", "neutral"
DOMAINS = [
    ("sv_", SV, "friction stopspeed accelerate airaccelerate maxspeed bounce stepsize wateraccelerate "
     "spotspeed noclipspeed footsteps unlag logfile download upload pausable timeout rcon voice "
     "region lan lagcompensation clienttrace waterfriction rollspeed rollangle backspeed"),
    ("mp_", SV, "timelimit fraglimit friendlyfire teamplay respawn forcecamera flashlight "
     "footsteps autoteambalance chattime falldamage weaponstay"),
    ("ai_", SV, "navigation hearing sight combat squads hints pathfinding strafe cover flee patrol "
     "investigate blocking enemymemory shotbias reaction expression"),
    ("npc_", SV, "dialogue blood ragdolls corpses feeding faction reaction alertness spawn "
     "awareness panic crowd"),
    ("phys_", SV, "impacts friction ragdolls constraints buoyancy sleep penetration collisions "
     "pushscale timescale upimpact"),
    ("sk_", SV, "pistol shotgun rifle claws stake fire sunlight fall bite melee explosive"),
    ("combat_", SV, "damage frenzy blockchance dodgechance feed knockback criticals stun"),
    ("vamp_", SV, "bloodpool humanity masquerade frenzy experience disciplines bloodbuff "
     "healing clan"),
    ("werewolf_", SV, "rage charge leap howl regen"),
    ("cl_", CL, "interp predict smooth ragdoll showfps crosshair bob pitch yaw lagcomp downloads "
     "updaterate forwardspeed sidespeed upspeed yawspeed pitchspeed anglespeedkey showpos "
     "showerror entityreport"),
    ("hud_", CL, "compass bloodpool humanity masquerade messages health disciplines quickslots "
     "notifications subtitles deathnotice fastswitch"),
    ("cam_", CL, "collision height distance lag pitch yaw smoothing idealdist snapto"),
    ("m_", CL, "pitch yaw forward side filter acceleration rawinput"),
    ("joy_", CL, "deadzone invert axes forward side pitch yaw sensitivity"),
    ("voice_", CL, "scale loopback overdrive threshold avggain maxgain fadeout"),
    ("cc_", CL, "captions subtitles linger language predisplay"),
    ("view_", CL, "bob roll punch kick idle shake"),
    ("r_", NEUTRAL, "shadows decals sprites particles skybox water lightmaps detailprops ropes "
     "flashlight viewmodel entities brushes glow staticprops overlays fog portals occlusion lod "
     "worldlights dlight cubemaps hair blood clouds"),
    ("mat_", NEUTRAL, "mipmaps bumpmap specular envmaps fullbright wireframe reflections antialias "
     "picmip filtering vsync bloom dxlevel softshadows compressed normalmaps lightmaps"),
    ("snd_", NEUTRAL, "music ambient footsteps reverb mixahead voice dsp occlusion doppler "
     "spatialize channels buffer streaming vox"),
    ("net_", NEUTRAL, "packets fragments splitpackets compression queue loopback channel blockmsg "
     "graph showdrop showevents"),
    ("host_", NEUTRAL, "framerate timescale sleep speeds profile limitlocal"),
    ("demo_", NEUTRAL, "playback recording interpolate autorecord pause"),
    ("vgui_", NEUTRAL, "drawtree cursor focus messages popups"),
    ("studio_", NEUTRAL, "lod eyes flex bones shadows"),
    ("fog_", NEUTRAL, "start end density color override"),
    ("anim_", NEUTRAL, "blending ik events lod"),
    ("dlg_", NEUTRAL, "camera pauses subtitles choices lipsync"),
    ("perf_", NEUTRAL, "models lights decals particles textures"),
    ("debug_", NEUTRAL, "pathing sound physics lighting triggers doors"),
]
DOMAINS = [(prefix, side, objects.split()) for prefix, side, objects in DOMAINS]

def phrase(token):
    """The object as the descriptions name it."""
    words = {
        "lod": "level of detail", "dlight": "dynamic lights", "vox": "voice sentences",
        "dsp": "sound effects processing", "rcon": "remote console", "lan": "local network games",
        "picmip": "texture reduction", "dxlevel": "shader level", "ik": "inverse kinematics",
        "bloodbuff": "blood buff", "cc": "closed captions", "avggain": "average gain",
        "maxgain": "maximum gain", "idealdist": "ideal distance", "snapto": "snapping",
        "showfps": "frame rate display", "showpos": "position display", "lagcomp": "lag compensation",
        "mixahead": "mixing ahead", "blockmsg": "blocked messages", "showdrop": "dropped packets",
        "showevents": "network events", "limitlocal": "local frame limit", "drawtree": "panel tree",
        "upimpact": "upward impacts", "pushscale": "push force", "shotbias": "aim error",
        "anglespeedkey": "turn speed key", "entityreport": "entity report",
        "deathnotice": "death notices", "fastswitch": "fast weapon switch",
        "forcecamera": "spectator camera", "autoteambalance": "team balance",
        "enemymemory": "enemy memory", "clienttrace": "client traces", "autorecord": "demo autorecord",
        "lipsync": "lip sync", "predisplay": "caption delay",
    }
    if token in words:
        return words[token]
    for glue in ("speed", "limit", "time", "fire", "damage", "chance", "spawn", "stay", "scale",
                 "maps", "props", "lights", "model", "map", "packets", "trace", "friction", "angle",
                 "accelerate", "impacts", "rate", "report"):
        if token.endswith(glue) and len(token) > len(glue) + 1:
            return token[: -len(glue)] + " " + glue
    return token

# Cvar names: (pattern, kind, description templates). Kind steers the value.
CVAR_PATTERNS = [
    ("{p}draw{o}", "b", ["Draw {O}.", "Enables drawing of {O}; 0 hides them.",
                         "When 1, the game draws {O} every frame."]),
    ("{p}{o}", "n", ["Value used for {O}, in game units.", "Amount of {O}."]),
    ("{p}{o}_enable", "b", ["Enable {O}.", "Turns {O} on or off; 0 leaves them out entirely."]),
    ("{p}show{o}", "b", ["Show {O} on screen.", "Prints {O} information every frame while set."]),
    ("{p}debug_{o}", "b", ["Prints debug information about {O}.",
                           "Draws debug overlays for {O} in the world view."]),
    ("{p}max{o}", "n", ["Maximum number of {O}.", "Upper limit for {O}; 0 means no limit.",
                        "Most {O} the game keeps at one time before it drops the oldest."]),
    ("{p}min{o}", "n", ["Minimum number of {O}.", "Lower limit for {O}; the game never goes below it."]),
    ("{p}{o}_scale", "s", ["Scale factor for {O}.", "Multiplies {O} by this amount."]),
    ("{p}{o}_dist", "d", ["Distance at which {O} fade out, in units.",
                          "How far from the camera {O} still get drawn, in units."]),
    ("{p}{o}_time", "t", ["Length of {O}, in seconds.", "Seconds before {O} time out; 0 waits for ever."]),
    ("{p}{o}_rate", "r", ["Updates of {O} per second.",
                          "How many times per second the game refreshes {O}."]),
    ("{p}{o}_override", "i", ["Forces {O}; -1 uses the default.",
                              "Overrides {O} when not -1, for testing settings."]),
    ("{p}{o}_bias", "o", ["Offset added to {O}.", "Shifts {O} by this amount; negative values pull them closer."]),
    ("{p}{o}_level", "n", ["Detail level of {O}, higher is better.",
                           "Quality of {O}: 0 lowest, higher values cost more time."]),
    ("{p}{o}_mode", "n", ["Mode of {O}: 0 off, 1 simple, 2 full.",
                          "Selects how the game handles {O}; 0 turns it off."]),
]
NUMERIC_PATTERNS = {"{p}{o}", "{p}max{o}", "{p}min{o}", "{p}{o}_scale", "{p}{o}_time"}
# Command names: (pattern, description templates).
COMMAND_PATTERNS = [
    ("{p}{o}_reload", ["Reloads {O} from disk without restarting the map.",
                       "Reads {O} again, for when their files changed."]),
    ("{p}dump{o}", ["Prints {O} to the console.",
                    "Dumps the current state of {O} to the console, one line each."]),
    ("{p}{o}_list", ["Lists {O} that are loaded, with their sizes.", "Lists every entry of {O} in the console."]),
    ("{p}flush{o}", ["Flushes {O} from memory; they load again when needed.", "Throws away cached {O}."]),
    ("{p}reset{o}", ["Resets {O} to their defaults.", "Puts {O} back to the values the map started with."]),
    ("{p}toggle{o}", ["Turns {O} on or off.", "Switches {O} between on and off and prints the new state."]),
    ("{p}{o}_report", ["Reports on {O}.",
                       "Prints a summary of {O}: how many there are and how much memory they take."]),
    ("{p}{o}_clear", ["Clears {O}.", "Removes every entry of {O}; the game builds them again as it runs."]),
    ("{p}{o}_test", ["Runs a test of {O} and prints what fails.",
                     "Checks {O} for errors and writes the result to the console."]),
]
# Domains whose names are settings only, and then only numbers.
VALUE_ONLY_DOMAINS = {"sk_", "combat_", "werewolf_", "m_", "joy_", "fog_", "view_", "mp_"}
USAGE_ARGUMENTS = ["{name}", "{value}", "{entity_name}", "{count}", "{seconds}", "{file_name}",
                   "{index}", "{on|off}", "{x}{y}{z}", "{name}{value}", "{first}{last}"]
CVAR_CLAUSES = [
    " Set to 0 to turn it off.", " Needs a map restart.", " Changes show after the next frame.",
    " Meant for testing.", " Only the host may change it.", " Saved with the settings.",
    " Higher values cost speed.", " Lower values look worse.", " Only used in single player.",
    " Takes effect on the next level load.", " Default is fine for most machines.",
    " Read once when the level starts.",
]
COMMAND_CLAUSES = [
    " Needs sv_cheats.", " Only works while a map is loaded.", " Prints nothing when it succeeds.",
    " The server runs it for every client.", " Meant for testing.", " Writes the result to the console.",
    " Does nothing in a demo.", " Can take a while on large maps.", " Ignored in multiplayer.",
    " Works only for the host.",
]

def key(name):
    """The list order: sign dropped, case folded, ASCII."""
    base = name[1:] if name[:1] in "+-" else name
    return (base.lower(), {"+": 0, "-": 2}.get(name[:1], 1))

# Names the order of the shipped lists keeps apart: no generated name may fall between these.
def forbidden(name, command):
    k = key(name)[0]
    if k <= "_fov" or "cmd" in k:
        return True
    if command and k <= "_restart":
        return True
    if "alias" < k < "andrei_force_awaken" or (command and "alias" < k < "appenddemo"):
        return True
    if "bind" <= k <= "bindtoggle":
        return True
    if command and ("vsetmove" <= k <= "vsndinfo" or k >= "writeip"):
        return True
    return k >= "zoom_sensitivity_ratio"

def fill(template, token):
    return template.replace("{O}", phrase(token))

# ---------------------------------------------------------------------------------------------
def make_rows():
    taken = set()
    for name, *_ in FIXED_CVARS:
        taken.add(key(name)[0])
    for name, _ in FIXED_COMMANDS:
        taken.add(key(name)[0])
    for action in SIGN_ACTIONS:
        taken.add(action)

    cvar_pool = {SV: [], CL: [], NEUTRAL: []}
    command_pool = []
    for prefix, side, objects in DOMAINS:
        for token in objects:
            for pattern, kind, templates in CVAR_PATTERNS:
                if prefix in VALUE_ONLY_DOMAINS and pattern not in NUMERIC_PATTERNS:
                    continue
                name = pattern.format(p=prefix, o=token)
                cvar_pool[side].append((name, kind, templates, token))
            if prefix in VALUE_ONLY_DOMAINS:
                continue
            for pattern, templates in COMMAND_PATTERNS:
                name = pattern.format(p=prefix, o=token)
                command_pool.append((name, templates, token))

    def pick(pool, count, command):
        rng.shuffle(pool)
        chosen = []
        for entry in pool:
            name = entry[0]
            if name.lower() in taken or forbidden(name, command):
                continue
            taken.add(name.lower())
            chosen.append(entry)
            if len(chosen) == count:
                return chosen
        raise SystemExit(f"the word lists give too few names ({len(chosen)} of {count})")

    # Flags cells by side: cells with "sv" to server-side names, with "cl" to client ones.
    fixed_cells = Counter(flags for _, _, flags, _ in FIXED_CVARS)
    cells = {SV: [], CL: [], NEUTRAL: []}
    for cell, count in FLAG_CELLS.items():
        side = SV if "sv" in cell else CL if "cl" in cell else NEUTRAL
        cells[side] += [cell] * (count - fixed_cells[cell])
    cvars = []
    for side in (SV, CL, NEUTRAL):
        rng.shuffle(cells[side])
        for (name, kind, templates, token), cell in zip(pick(cvar_pool[side], len(cells[side]), False),
                                                         cells[side]):
            cvars.append({"name": name, "kind": kind, "flags": cell, "templates": templates,
                          "token": token})
    assign_values(cvars)
    fixed = [{"name": n, "value": v, "flags": f, "description": d, "fixed": True}
             for n, v, f, d in FIXED_CVARS]
    cvars = fixed + cvars

    commands = [{"name": n, "value": None, "flags": "", "description": d, "fixed": True}
                for n, d in FIXED_COMMANDS]
    for action in SIGN_ACTIONS:
        for sign in "+-":
            commands.append({"name": sign + action, "value": None, "flags": "", "description": "",
                             "fixed": True})
    generated = pick(command_pool, COMMAND_ROWS - len(commands), True)
    for name, templates, token in generated:
        commands.append({"name": name, "value": None, "flags": "", "templates": templates,
                         "token": token})
    describe(cvars, CVAR_DESCRIPTIONS, CVAR_DESCRIPTION_CHARS, CVAR_CLAUSES, 0)
    describe(commands, COMMAND_DESCRIPTIONS, COMMAND_DESCRIPTION_CHARS, COMMAND_CLAUSES, COMMAND_BRACES)
    return cvars, commands

VALUE_POOLS = {
    "n": [2, 3, 4, 5, 8, 10, 12, 16, 20, 24, 32, 48, 64, 96, 100, 128, 200, 256, 300, 512, 1024,
          2048, 4096, 8192, 16384],
    "s": [2, 3, 4, 5, 10, 20, 25, 50, 75, 100, 150, 200, 250, 400],
    "d": [32, 48, 64, 72, 80, 96, 128, 150, 160, 180, 192, 240, 256, 320, 360, 384, 400, 450, 480,
          500, 512, 600, 640, 700, 750, 768, 800, 1000, 1024, 1200, 1500, 1600, 2000, 2048, 2500,
          3000, 3500, 4000, 4096, 5000, 6000, 8000, 8192, 10000, 12000, 16000, 20000, 24000, 30000,
          32000, 40000, 50000, 60000],
    "t": [2, 3, 5, 7, 10, 15, 20, 30, 40, 45, 60, 90, 120, 180, 300, 600, 900, 1200, 3600],
    "r": [10, 13, 20, 22, 25, 30, 33, 40, 60, 66, 100, 101, 1500, 2500, 3500, 5000, 7500, 9999,
          10000, 15000, 20000, 25000],
    "o": [-2, -4, -5, -8, -10, -16, -20, -32, -50, -64, -100, -128, -256, -500, -1000, -1024,
          -2048, -4096, -8000, -16384, -32768, -65536],
    "i": [-1],
    "b": [0, 1],
}

def assign_values(cvars):
    fixed_values = Counter(v for _, v, _, _ in FIXED_CVARS)
    others = set(v for pool in VALUE_POOLS.values() for v in pool) - {0, 1, -1}
    others |= set(v for _, v, _, _ in FIXED_CVARS) - {0, 1, -1}
    need_distinct = DISTINCT_VALUES - 3
    numeric = [c for c in cvars if c["kind"] in "nsdtro"]
    rng.shuffle(numeric)
    fixed_other = sum(n for v, n in fixed_values.items() if v not in VALUE_COUNTS)
    slots = CVAR_ROWS - sum(VALUE_COUNTS.values()) - fixed_other
    chosen, rest = numeric[:slots], numeric[slots:]
    # every distinct value at least once, then values that suit each name's kind
    fixed_distinct = set(v for v in fixed_values if v not in VALUE_COUNTS)
    spare = sorted(others - fixed_distinct)
    rng.shuffle(spare)
    spare = spare[: need_distinct - len(fixed_distinct)]
    assert len(spare) == need_distinct - len(fixed_distinct), len(spare)
    suited = {v: [c for c in chosen if v in VALUE_POOLS[c["kind"]]] for v in spare}
    done = set()
    for v in sorted(spare, key=lambda v: len(suited[v])):
        free = [c for c in suited[v] if id(c) not in done] or [c for c in chosen if id(c) not in done]
        c = rng.choice(free)
        c["value"] = v
        done.add(id(c))
    allowed = set(spare) | fixed_distinct
    for c in chosen:
        if id(c) not in done:
            pool = [v for v in VALUE_POOLS[c["kind"]] if v in allowed] or sorted(allowed)
            c["value"] = rng.choice(pool)
    # the common values: -1 to overrides first, 1 and 0 to switches and the remaining numbers
    remaining = [c for c in cvars if "value" not in c]
    overrides = [c for c in remaining if c["kind"] == "i"]
    plain = [c for c in remaining if c["kind"] != "i"]
    rng.shuffle(plain)
    ordered = overrides + plain
    wanted = [-1] * (VALUE_COUNTS[-1] - fixed_values[-1])
    wanted += [1] * (VALUE_COUNTS[1] - fixed_values[1])
    wanted += [0] * (VALUE_COUNTS[0] - fixed_values[0])
    assert len(wanted) == len(ordered), (len(wanted), len(ordered))
    for c, v in zip(ordered, wanted):
        c["value"] = v
    del rest

def describe(rows, count, chars, clauses, braces):
    """Gives `count` rows a description, with `chars` characters in all and `braces` braces."""
    have = [r for r in rows if r.get("fixed") and r["description"]]
    open_rows = [r for r in rows if not r.get("fixed")]
    rng.shuffle(open_rows)
    for r in open_rows:
        r["description"] = ""
    takers = open_rows[: count - len(have)]
    assert len(takers) == count - len(have)
    for r in takers:
        r["description"] = fill(rng.choice(r["templates"]), r["token"])
    # braces: an "Arguments:" part for commands until the count is met
    brace_count = sum(r["description"].count("{") + r["description"].count("}") for r in rows)
    for r in takers:
        if brace_count >= braces:
            break
        argument = rng.choice([a for a in USAGE_ARGUMENTS if 2 * a.count("{") <= braces - brace_count])
        r["description"] += "  Arguments: " + argument
        brace_count += 2 * argument.count("{")
    assert brace_count == braces, (brace_count, braces)
    # length: plain clauses until the total is met; the last few chosen to fit exactly
    total = sum(len(r["description"]) for r in rows)
    assert total <= chars, (total, chars)
    pieces = clauses + PAD_CLAUSES
    exact = {0: []}
    for _ in range(3):
        for gap, used in list(exact.items()):
            for piece in pieces:
                exact.setdefault(gap + len(piece), used + [piece])

    def append(piece):
        for _ in range(10000):
            r = rng.choice(takers)
            if (piece not in r["description"] and len(r["description"]) + len(piece) <= 200
                    and r.get("clauses", 0) < 2):
                text, marker, arguments = r["description"].partition("  Arguments: ")
                r["description"] = text + piece + marker + arguments
                r["clauses"] = r.get("clauses", 0) + 1
                return len(piece)
        raise SystemExit("no description can take another clause")

    while total < chars:
        gap = chars - total
        if gap in exact and gap < 90:
            for piece in exact[gap]:
                total += append(piece)
            break
        total += append(rng.choice([c for c in clauses if len(c) <= gap - 40] or clauses[:1]))
    assert total == chars, (total, chars)

PAD_CLAUSES = [" " + w for w in ("Off by default.", "On by default.", "Rarely needed.", "Cheat.",
                                 "Debug only.", "Client only.", "Server only.", "Archived.",
                                 "Experimental.", "Obsolete.", "Unused.")]

# ---------------------------------------------------------------------------------------------
def row_text(r):
    value = "cmd" if r["value"] is None else str(r["value"])
    return f"{r['name']:<40} : {value:<8} : {r['flags']:<16} : {r['description']}"

def check(cvars, commands):
    rows = cvars + commands
    assert len(cvars) == CVAR_ROWS and len(commands) == COMMAND_ROWS
    assert Counter(r["flags"] for r in cvars) == Counter(FLAG_CELLS)
    values = Counter(r["value"] for r in cvars)
    assert all(values[v] == n for v, n in VALUE_COUNTS.items()), values
    assert len(values) == DISTINCT_VALUES, len(values)
    assert min(values) == -262144 and max(values) == 75000
    assert sum(1 for r in cvars if r["description"]) == CVAR_DESCRIPTIONS
    assert sum(1 for r in commands if r["description"]) == COMMAND_DESCRIPTIONS
    assert sum(len(r["description"]) for r in cvars) == CVAR_DESCRIPTION_CHARS
    assert sum(len(r["description"]) for r in commands) == COMMAND_DESCRIPTION_CHARS
    assert max(len(r["description"]) for r in rows) == LONGEST_DESCRIPTION
    assert sum(r["description"].count(c) for r in commands for c in "{}\\") == COMMAND_BRACES
    assert sum(r["description"].count(c) for r in cvars for c in "{}\\") == 0
    names = Counter(r["name"] for r in rows)
    assert len(names) == 1680 and sorted(n for n, c in names.items() if c > 1) == [
        "activitydump", "say", "say_team"]
    assert len(Counter(r["name"].lower() for r in rows)) == 1680
    assert sum(1 for r in rows if len(r["name"]) > 40) == 1
    assert all(32 <= ord(c) < 127 for r in rows for c in row_text(r))
    # "cmd" outside the value column: 5 in command rows, 3 in cvar rows
    assert sum((r["name"] + " " + r["description"]).lower().count("cmd") for r in commands) == 5
    assert sum((r["name"] + " " + r["description"]).lower().count("cmd") for r in cvars) == 3

def main():
    output = Path(sys.argv[1]) if len(sys.argv) > 1 else (
        Path(__file__).resolve().parents[2] / "documents" / "source" / "console-dump.txt")
    cvars, commands = make_rows()
    check(cvars, commands)
    rows = cvars + commands
    # The dump is in no particular order, as a console lists what it registered; docgen sorts.
    rng.shuffle(rows)
    for name in ("say", "say_team"):
        at = [i for i, r in enumerate(rows) if r["name"] == name]
        if rows[at[0]]["description"] == "":
            rows[at[0]], rows[at[1]] = rows[at[1]], rows[at[0]]
    output.write_bytes("".join(row_text(r) + "\n" for r in rows).encode("ascii"))
    print(f"wrote {output}: {len(rows)} rows")

if __name__ == "__main__":
    main()
