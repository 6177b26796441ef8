"""Writes a generated file, or with check compares the file on disk with what
the generator makes now (the generators' --check), naming a file that differs."""
import os


def write_or_check(path, data, check, root):
    """Returns False only when check finds the file missing or different."""
    if not check:
        with open(path, "wb") as f:
            f.write(data)
        return True
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return True
    except OSError:
        pass
    print("differs: " + os.path.relpath(path, root))
    return False
