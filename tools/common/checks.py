"""The checks the generators make before they write anything. Unlike assert, they stay in
force under python -O."""


class GenerationError(Exception):
    """The generated data misses one of its targets; the message says which and by how much."""


def require(condition, message):
    """Raises GenerationError with the message unless the condition holds."""
    if not condition:
        raise GenerationError(message)


def require_equal(what, actual, expected):
    """Raises GenerationError naming `what` unless actual equals expected."""
    if actual != expected:
        raise GenerationError(f"{what} is {actual!r}, not {expected!r}")
