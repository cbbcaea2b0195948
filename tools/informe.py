"""The ending the check scripts share: one line per fault, a count on stderr,
and the exit status (1 when anything was found)."""
import sys


def informa(programa, faltas, que):
    for falta in faltas:
        print(falta)
    if faltas:
        print(f"{programa}: {len(faltas)} {que}", file=sys.stderr)
        return 1
    return 0
