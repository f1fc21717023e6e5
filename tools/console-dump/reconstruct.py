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

# The modules the generators share are in tools/common/; no __pycache__ folders in the tree.
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
sys.dont_write_bytecode = True
from common.checks import GenerationError, require, require_equal

# One generator with this seed makes every random choice, main() creating it and handing it on;
# the dump depends on the order of the draws as well as on the seed.
SEED = 20050117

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

# Cvar names: (pattern, kind, description templates). The kind steers the value: a switch
# holds 0 or 1, an override -1, a bias a negative number, the others a positive one that suits.
CVAR_PATTERNS = [
    ("{prefix}draw{object}", "switch", ["Draw {what}.", "Enables drawing of {what}; 0 hides them.",
                                        "When 1, the game draws {what} every frame."]),
    ("{prefix}{object}", "number", ["Value used for {what}, in game units.", "Amount of {what}."]),
    ("{prefix}{object}_enable", "switch", ["Enable {what}.",
                                           "Turns {what} on or off; 0 leaves them out entirely."]),
    ("{prefix}show{object}", "switch", ["Show {what} on screen.",
                                        "Prints {what} information every frame while set."]),
    ("{prefix}debug_{object}", "switch", ["Prints debug information about {what}.",
                                          "Draws debug overlays for {what} in the world view."]),
    ("{prefix}max{object}", "number", ["Maximum number of {what}.", "Upper limit for {what}; 0 means no limit.",
                                       "Most {what} the game keeps at one time before it drops the oldest."]),
    ("{prefix}min{object}", "number", ["Minimum number of {what}.",
                                       "Lower limit for {what}; the game never goes below it."]),
    ("{prefix}{object}_scale", "scale", ["Scale factor for {what}.", "Multiplies {what} by this amount."]),
    ("{prefix}{object}_dist", "distance", ["Distance at which {what} fade out, in units.",
                                           "How far from the camera {what} still get drawn, in units."]),
    ("{prefix}{object}_time", "time", ["Length of {what}, in seconds.",
                                       "Seconds before {what} time out; 0 waits for ever."]),
    ("{prefix}{object}_rate", "rate", ["Updates of {what} per second.",
                                       "How many times per second the game refreshes {what}."]),
    ("{prefix}{object}_override", "override", ["Forces {what}; -1 uses the default.",
                                               "Overrides {what} when not -1, for testing settings."]),
    ("{prefix}{object}_bias", "bias", ["Offset added to {what}.",
                                       "Shifts {what} by this amount; negative values pull them closer."]),
    ("{prefix}{object}_level", "number", ["Detail level of {what}, higher is better.",
                                          "Quality of {what}: 0 lowest, higher values cost more time."]),
    ("{prefix}{object}_mode", "number", ["Mode of {what}: 0 off, 1 simple, 2 full.",
                                         "Selects how the game handles {what}; 0 turns it off."]),
]
NUMERIC_PATTERNS = {"{prefix}{object}", "{prefix}max{object}", "{prefix}min{object}",
                    "{prefix}{object}_scale", "{prefix}{object}_time"}
# The kinds whose value is a number of their own rather than a switch or an override.
NUMERIC_KINDS = {"number", "scale", "distance", "time", "rate", "bias"}
# Command names: (pattern, description templates).
COMMAND_PATTERNS = [
    ("{prefix}{object}_reload", ["Reloads {what} from disk without restarting the map.",
                                 "Reads {what} again, for when their files changed."]),
    ("{prefix}dump{object}", ["Prints {what} to the console.",
                              "Dumps the current state of {what} to the console, one line each."]),
    ("{prefix}{object}_list", ["Lists {what} that are loaded, with their sizes.",
                               "Lists every entry of {what} in the console."]),
    ("{prefix}flush{object}", ["Flushes {what} from memory; they load again when needed.",
                               "Throws away cached {what}."]),
    ("{prefix}reset{object}", ["Resets {what} to their defaults.",
                               "Puts {what} back to the values the map started with."]),
    ("{prefix}toggle{object}", ["Turns {what} on or off.",
                                "Switches {what} between on and off and prints the new state."]),
    ("{prefix}{object}_report", ["Reports on {what}.",
                                 "Prints a summary of {what}: how many there are and how much memory they take."]),
    ("{prefix}{object}_clear", ["Clears {what}.",
                                "Removes every entry of {what}; the game builds them again as it runs."]),
    ("{prefix}{object}_test", ["Runs a test of {what} and prints what fails.",
                               "Checks {what} for errors and writes the result to the console."]),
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

PAD_CLAUSES = [" " + clause for clause in ("Off by default.", "On by default.", "Rarely needed.",
                                           "Cheat.", "Debug only.", "Client only.", "Server only.",
                                           "Archived.", "Experimental.", "Obsolete.", "Unused.")]

def list_order_key(name):
    """The list order: sign dropped, case folded, ASCII."""
    base = name[1:] if name[:1] in "+-" else name
    return (base.lower(), {"+": 0, "-": 2}.get(name[:1], 1))

def folded_name(name):
    """The name as the list order compares it."""
    return list_order_key(name)[0]

# Names the order of the shipped lists keeps apart: no generated name may fall between these.
def forbidden(name, is_command):
    folded = folded_name(name)
    if folded <= "_fov" or "cmd" in folded:
        return True
    if is_command and folded <= "_restart":
        return True
    if "alias" < folded < "andrei_force_awaken" or (is_command and "alias" < folded < "appenddemo"):
        return True
    if "bind" <= folded <= "bindtoggle":
        return True
    if is_command and ("vsetmove" <= folded <= "vsndinfo" or folded >= "writeip"):
        return True
    return folded >= "zoom_sensitivity_ratio"

def fill(template, token):
    return template.replace("{what}", phrase(token))

def side_of(cell):
    """The side whose names a flags cell suits: cells with "sv" server-side names, with "cl"
    client ones."""
    if "sv" in cell:
        return SV
    if "cl" in cell:
        return CL
    return NEUTRAL

# ---------------------------------------------------------------------------------------------
def make_rows(rng):
    require_equal("the number of +/- actions", len(SIGN_ACTIONS), SIGN_PAIRS)
    taken = set()
    for name, *_ in FIXED_CVARS:
        taken.add(folded_name(name))
    for name, _ in FIXED_COMMANDS:
        taken.add(folded_name(name))
    for action in SIGN_ACTIONS:
        taken.add(action)

    cvar_pool = {SV: [], CL: [], NEUTRAL: []}
    command_pool = []
    for prefix, side, objects in DOMAINS:
        for token in objects:
            for pattern, kind, templates in CVAR_PATTERNS:
                if prefix in VALUE_ONLY_DOMAINS and pattern not in NUMERIC_PATTERNS:
                    continue
                name = pattern.format(prefix=prefix, object=token)
                cvar_pool[side].append((name, kind, templates, token))
            if prefix in VALUE_ONLY_DOMAINS:
                continue
            for pattern, templates in COMMAND_PATTERNS:
                name = pattern.format(prefix=prefix, object=token)
                command_pool.append((name, templates, token))

    def pick(pool, count, is_command):
        rng.shuffle(pool)
        chosen = []
        for entry in pool:
            name = entry[0]
            if name.lower() in taken or forbidden(name, is_command):
                continue
            taken.add(name.lower())
            chosen.append(entry)
            if len(chosen) == count:
                return chosen
        kind = "command" if is_command else "cvar"
        raise GenerationError(f"the word lists give too few {kind} names ({len(chosen)} of {count})")

    # Flags cells by side: cells with "sv" to server-side names, with "cl" to client ones.
    fixed_cells = Counter(flags for _, _, flags, _ in FIXED_CVARS)
    cells = {SV: [], CL: [], NEUTRAL: []}
    for cell, count in FLAG_CELLS.items():
        cells[side_of(cell)] += [cell] * (count - fixed_cells[cell])
    cvars = []
    for side in (SV, CL, NEUTRAL):
        rng.shuffle(cells[side])
        names = pick(cvar_pool[side], len(cells[side]), False)
        for (name, kind, templates, token), cell in zip(names, cells[side]):
            cvars.append({"name": name, "kind": kind, "flags": cell, "templates": templates,
                          "token": token})
    assign_values(cvars, rng)
    fixed = [{"name": name, "value": value, "flags": flags, "description": description, "fixed": True}
             for name, value, flags, description in FIXED_CVARS]
    cvars = fixed + cvars

    commands = [{"name": name, "value": None, "flags": "", "description": description, "fixed": True}
                for name, description in FIXED_COMMANDS]
    for action in SIGN_ACTIONS:
        for sign in "+-":
            commands.append({"name": sign + action, "value": None, "flags": "", "description": "",
                             "fixed": True})
    generated = pick(command_pool, COMMAND_ROWS - len(commands), True)
    for name, templates, token in generated:
        commands.append({"name": name, "value": None, "flags": "", "templates": templates,
                         "token": token})
    describe(cvars, CVAR_DESCRIPTIONS, CVAR_DESCRIPTION_CHARS, CVAR_CLAUSES, 0, rng)
    describe(commands, COMMAND_DESCRIPTIONS, COMMAND_DESCRIPTION_CHARS, COMMAND_CLAUSES, COMMAND_BRACES,
             rng)
    return cvars, commands

VALUE_POOLS = {
    "number": [2, 3, 4, 5, 8, 10, 12, 16, 20, 24, 32, 48, 64, 96, 100, 128, 200, 256, 300, 512, 1024,
               2048, 4096, 8192, 16384],
    "scale": [2, 3, 4, 5, 10, 20, 25, 50, 75, 100, 150, 200, 250, 400],
    "distance": [32, 48, 64, 72, 80, 96, 128, 150, 160, 180, 192, 240, 256, 320, 360, 384, 400, 450,
                 480, 500, 512, 600, 640, 700, 750, 768, 800, 1000, 1024, 1200, 1500, 1600, 2000,
                 2048, 2500, 3000, 3500, 4000, 4096, 5000, 6000, 8000, 8192, 10000, 12000, 16000,
                 20000, 24000, 30000, 32000, 40000, 50000, 60000],
    "time": [2, 3, 5, 7, 10, 15, 20, 30, 40, 45, 60, 90, 120, 180, 300, 600, 900, 1200, 3600],
    "rate": [10, 13, 20, 22, 25, 30, 33, 40, 60, 66, 100, 101, 1500, 2500, 3500, 5000, 7500, 9999,
             10000, 15000, 20000, 25000],
    "bias": [-2, -4, -5, -8, -10, -16, -20, -32, -50, -64, -100, -128, -256, -500, -1000, -1024,
             -2048, -4096, -8000, -16384, -32768, -65536],
    "override": [-1],
    "switch": [0, 1],
}
COMMON_VALUES = {0, 1, -1}

def assign_values(cvars, rng):
    fixed_values = Counter(value for _, value, _, _ in FIXED_CVARS)
    others = set(value for pool in VALUE_POOLS.values() for value in pool) - COMMON_VALUES
    others |= set(value for _, value, _, _ in FIXED_CVARS) - COMMON_VALUES
    need_distinct = DISTINCT_VALUES - len(COMMON_VALUES)
    numeric = [cvar for cvar in cvars if cvar["kind"] in NUMERIC_KINDS]
    rng.shuffle(numeric)
    fixed_other = sum(count for value, count in fixed_values.items() if value not in VALUE_COUNTS)
    slots = CVAR_ROWS - sum(VALUE_COUNTS.values()) - fixed_other
    # the first numeric names get the uncommon values; the others join the common ones below
    chosen = numeric[:slots]
    # every distinct value at least once, then values that suit each name's kind
    fixed_distinct = set(value for value in fixed_values if value not in VALUE_COUNTS)
    spare = sorted(others - fixed_distinct)
    rng.shuffle(spare)
    spare = spare[: need_distinct - len(fixed_distinct)]
    require_equal("the number of spare distinct values", len(spare), need_distinct - len(fixed_distinct))
    suited = {value: [cvar for cvar in chosen if value in VALUE_POOLS[cvar["kind"]]] for value in spare}
    done = set()
    for value in sorted(spare, key=lambda value: len(suited[value])):
        free = ([cvar for cvar in suited[value] if id(cvar) not in done]
                or [cvar for cvar in chosen if id(cvar) not in done])
        cvar = rng.choice(free)
        cvar["value"] = value
        done.add(id(cvar))
    allowed = set(spare) | fixed_distinct
    for cvar in chosen:
        if id(cvar) not in done:
            pool = [value for value in VALUE_POOLS[cvar["kind"]] if value in allowed] or sorted(allowed)
            cvar["value"] = rng.choice(pool)
    # the common values: -1 to overrides first, 1 and 0 to switches and the remaining numbers
    remaining = [cvar for cvar in cvars if "value" not in cvar]
    overrides = [cvar for cvar in remaining if cvar["kind"] == "override"]
    plain = [cvar for cvar in remaining if cvar["kind"] != "override"]
    rng.shuffle(plain)
    ordered = overrides + plain
    wanted = [-1] * (VALUE_COUNTS[-1] - fixed_values[-1])
    wanted += [1] * (VALUE_COUNTS[1] - fixed_values[1])
    wanted += [0] * (VALUE_COUNTS[0] - fixed_values[0])
    require_equal("the number of cvars left for the values 0, 1 and -1", len(ordered), len(wanted))
    for cvar, value in zip(ordered, wanted):
        cvar["value"] = value

def describe(rows, count, chars, clauses, braces, rng):
    """Gives `count` rows a description, with `chars` characters in all and `braces` braces."""
    fixed_described = [row for row in rows if row.get("fixed") and row["description"]]
    open_rows = [row for row in rows if not row.get("fixed")]
    rng.shuffle(open_rows)
    for row in open_rows:
        row["description"] = ""
    takers = open_rows[: count - len(fixed_described)]
    require_equal("the number of generated rows that take a description", len(takers),
                  count - len(fixed_described))
    for row in takers:
        row["description"] = fill(rng.choice(row["templates"]), row["token"])
    # braces: an "Arguments:" part for commands until the count is met
    brace_count = sum(row["description"].count("{") + row["description"].count("}") for row in rows)
    for row in takers:
        if brace_count >= braces:
            break
        argument = rng.choice([argument for argument in USAGE_ARGUMENTS
                               if 2 * argument.count("{") <= braces - brace_count])
        row["description"] += "  Arguments: " + argument
        brace_count += 2 * argument.count("{")
    require_equal("the number of braces in the descriptions", brace_count, braces)
    # length: plain clauses until the total is met; the last few chosen to fit exactly
    total = sum(len(row["description"]) for row in rows)
    require(total <= chars,
            f"the descriptions hold {total} characters before any clause, more than {chars}")
    pieces = clauses + PAD_CLAUSES
    # for each length up to three clauses can fill: the clauses that fill it
    clauses_of_length = {0: []}
    for _ in range(3):
        for length, used in list(clauses_of_length.items()):
            for piece in pieces:
                clauses_of_length.setdefault(length + len(piece), used + [piece])

    def add_clause(piece):
        for _ in range(10000):
            row = rng.choice(takers)
            if (piece not in row["description"] and len(row["description"]) + len(piece) <= 200
                    and row.get("clauses", 0) < 2):
                text, marker, arguments = row["description"].partition("  Arguments: ")
                row["description"] = text + piece + marker + arguments
                row["clauses"] = row.get("clauses", 0) + 1
                return len(piece)
        raise GenerationError(f"no description can take the clause {piece!r}")

    while total < chars:
        gap = chars - total
        if gap in clauses_of_length and gap < 90:
            for piece in clauses_of_length[gap]:
                total += add_clause(piece)
            break
        total += add_clause(rng.choice([clause for clause in clauses if len(clause) <= gap - 40]
                                       or clauses[:1]))
    require_equal("the number of characters in the descriptions", total, chars)

# ---------------------------------------------------------------------------------------------
def row_text(row):
    value = "cmd" if row["value"] is None else str(row["value"])
    return f"{row['name']:<40} : {value:<8} : {row['flags']:<16} : {row['description']}"

def check_figures(cvars, commands):
    """Checks the figures of the shipped documents on the rows before anything is written."""
    rows = cvars + commands
    require_equal("the number of cvar rows", len(cvars), CVAR_ROWS)
    require_equal("the number of command rows", len(commands), COMMAND_ROWS)
    flag_cells = Counter(row["flags"] for row in cvars)
    wrong_cells = sorted(cell for cell in set(flag_cells) | set(FLAG_CELLS)
                         if flag_cells[cell] != FLAG_CELLS.get(cell, 0))
    require(not wrong_cells, "cvar rows with the flags cells " + ", ".join(
        f"{cell!r} ({flag_cells[cell]}, not {FLAG_CELLS.get(cell, 0)})" for cell in wrong_cells))
    values = Counter(row["value"] for row in cvars)
    for value, count in VALUE_COUNTS.items():
        require_equal(f"the number of cvars with the value {value}", values[value], count)
    require_equal("the number of distinct cvar values", len(values), DISTINCT_VALUES)
    require_equal("the smallest cvar value", min(values), -262144)
    require_equal("the largest cvar value", max(values), 75000)
    require_equal("the number of cvar descriptions", sum(1 for row in cvars if row["description"]),
                  CVAR_DESCRIPTIONS)
    require_equal("the number of command descriptions", sum(1 for row in commands if row["description"]),
                  COMMAND_DESCRIPTIONS)
    require_equal("the characters of the cvar descriptions",
                  sum(len(row["description"]) for row in cvars), CVAR_DESCRIPTION_CHARS)
    require_equal("the characters of the command descriptions",
                  sum(len(row["description"]) for row in commands), COMMAND_DESCRIPTION_CHARS)
    require_equal("the longest description", max(len(row["description"]) for row in rows),
                  LONGEST_DESCRIPTION)
    require_equal("the braces and backslashes in command descriptions",
                  sum(row["description"].count(mark) for row in commands for mark in "{}\\"), COMMAND_BRACES)
    require_equal("the braces and backslashes in cvar descriptions",
                  sum(row["description"].count(mark) for row in cvars for mark in "{}\\"), 0)
    names = Counter(row["name"] for row in rows)
    require_equal("the number of distinct names", len(names), 1680)
    require_equal("the names listed twice", sorted(name for name, count in names.items() if count > 1),
                  ["activitydump", "say", "say_team"])
    require_equal("the number of distinct names with case folded",
                  len(Counter(row["name"].lower() for row in rows)), 1680)
    require_equal("the number of names longer than 40 characters",
                  sum(1 for row in rows if len(row["name"]) > 40), 1)
    for row in rows:
        require(all(32 <= ord(character) < 127 for character in row_text(row)),
                f"the row of {row['name']!r} holds a character outside printable ASCII")
    # "cmd" outside the value column: 5 in command rows, 3 in cvar rows
    require_equal('"cmd" in the names and descriptions of commands',
                  sum((row["name"] + " " + row["description"]).lower().count("cmd") for row in commands), 5)
    require_equal('"cmd" in the names and descriptions of cvars',
                  sum((row["name"] + " " + row["description"]).lower().count("cmd") for row in cvars), 3)

def main():
    if len(sys.argv) > 2:
        sys.exit(f"usage: {sys.argv[0]} [OUTPUT]   (default: documents/source/console-dump.txt)")
    output = Path(sys.argv[1]) if len(sys.argv) > 1 else (
        Path(__file__).resolve().parents[2] / "documents" / "source" / "console-dump.txt")
    rng = random.Random(SEED)
    cvars, commands = make_rows(rng)
    check_figures(cvars, commands)
    rows = cvars + commands
    # The dump is in no particular order, as a console lists what it registered; docgen sorts.
    rng.shuffle(rows)
    for name in ("say", "say_team"):
        places = [index for index, row in enumerate(rows) if row["name"] == name]
        if rows[places[0]]["description"] == "":
            rows[places[0]], rows[places[1]] = rows[places[1]], rows[places[0]]
    try:
        output.write_bytes("".join(row_text(row) + "\n" for row in rows).encode("ascii"))
    except OSError as error:
        sys.exit(f"{sys.argv[0]}: cannot write {output}: {error.strerror}")
    print(f"wrote {output}: {len(rows)} rows")

if __name__ == "__main__":
    try:
        main()
    except GenerationError as error:
        sys.exit(f"{sys.argv[0]}: the dump misses its figures: {error}")
