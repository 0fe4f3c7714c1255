"""The error a calculation reports: a value breaks its rule, or its result is
undefined."""
from __future__ import annotations

import typing
from typing import List, Optional, Tuple


class RuleError(ValueError):
    """A value breaks a calculation's rule, or its result is undefined.

    number is the error's number and message the dialogue's text for it;
    errors lists every (number, message) the calculation reported.  For
    arrays, index is the place of the element that broke the rule (as numpy
    indexes it), and None for a single calculation.
    """

    number: int
    message: str
    errors: List[Tuple[int, str]]
    index: Optional[Tuple[int, ...]]

    def __init__(self, number: int, message: str,
                 errors: Optional[typing.Sequence[Tuple[int, str]]] = None,
                 index: Optional[Tuple[int, ...]] = None) -> None:
        super().__init__(number, message)
        self.number = number
        self.message = message
        self.errors = list(errors) if errors is not None else [(number, message)]
        self.index = index

    def __str__(self) -> str:
        where = "" if self.index is None else f" at index {self.index}"
        return f"error {self.number}{where}: {self.message}"
