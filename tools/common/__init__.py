"""What the generators under tools/ share. A script puts the tools/ folder on its import path
and imports from here: `from common.checks import require`."""
