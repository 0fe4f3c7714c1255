"""Arrays as numpy users expect them: a quantity may be a list or a numpy
array (masked or not), the arrays are broadcast by numpy's rules, and each
result comes back as an array of their shape.  The broadcast arrays are
handed flat to the compiled core, which computes them element by element."""
from __future__ import annotations

from typing import Any, Callable, Dict, Optional, Tuple

ERRORS = ("raise", "nan")

# What the core's *_many functions take: the flat float64 arrays by keyword,
# the shape, and the flat mask of the elements left out (or None).
Compute = Callable[[Dict[str, Any], Tuple[int, ...], Optional[Any]], Dict[str, Any]]


def failures_as_nan(function: str, errors: object) -> bool:
    """Whether errors asks for nan in place of an element's error."""
    if not isinstance(errors, str) or errors not in ERRORS:
        raise ValueError(f"{function}: errors must be 'raise' or 'nan', not {errors!r}")
    return errors == "nan"


def is_array(value: object) -> bool:
    """Whether a quantity's value holds several numbers: a list, a tuple, or
    anything numpy takes as an array of one dimension or more (a numpy
    scalar or a 0-d array is one number)."""
    if value is None or isinstance(value, (str, bytes, bytearray)):
        return False
    if isinstance(value, (list, tuple)):
        return True
    return hasattr(value, "__array__") and getattr(value, "ndim", 1) != 0


def numpy_module() -> Any:
    """numpy, imported only once arrays are met: single numbers need none."""
    import numpy
    return numpy


def _numbers_of_objects(function: str, keyword: str, values: Any) -> Any:
    """An array of Python objects as floats, each read as a single value is:
    a number or anything with __float__, but not a bool or a text."""
    numpy = numpy_module()
    flat = values.ravel()
    numbers = numpy.empty(flat.shape, dtype=numpy.float64)
    for i, value in enumerate(flat):
        where = tuple(int(n) for n in numpy.unravel_index(i, values.shape))
        if isinstance(value, (bool, numpy.bool_, str, bytes)) or \
                not hasattr(type(value), "__float__"):
            raise TypeError(f"{function}: {keyword} must hold numbers, not "
                            f"{type(value).__name__} (at index {where})")
        try:
            numbers[i] = float(value)
        except OverflowError:
            raise ValueError(f"{function}: {keyword} must hold finite numbers, and the one at "
                             f"index {where} is too large for a float") from None
        except (TypeError, ValueError):
            raise TypeError(f"{function}: {keyword} must hold numbers, not "
                            f"{type(value).__name__} (at index {where})") from None
    return numbers.reshape(values.shape)


def numbers(function: str, keyword: str, value: Any) -> Tuple[Any, Optional[Any]]:
    """The value of a quantity as an array of float64, and its mask (None
    when it is not a masked array)."""
    numpy = numpy_module()
    mask = None
    if isinstance(value, numpy.ma.MaskedArray):
        mask = numpy.ma.getmaskarray(value)
        value = value.data
    try:
        array = numpy.asarray(value)
    except ValueError as error:
        raise ValueError(f"{function}: {keyword} is not an array of numbers: {error}") from None
    kind = array.dtype.kind
    if kind in "iuf":
        return array.astype(numpy.float64, copy=False), mask
    if kind == "O":
        return _numbers_of_objects(function, keyword, array), mask
    raise TypeError(f"{function}: {keyword} must hold numbers, not {array.dtype}")


def compute(function: str, arrays: Dict[str, Any], run: Compute) -> Dict[str, Any]:
    """Broadcasts |arrays| (keyword: value) and runs |run| on them flat; each
    result is reshaped, and masked where an input is when one was a masked
    array.  When every value is a single number, the results are Python's
    own values."""
    numpy = numpy_module()
    read = {keyword: numbers(function, keyword, value) for keyword, value in arrays.items()}
    shapes = [values.shape for values, _ in read.values()]
    try:
        shape = tuple(numpy.broadcast_shapes(*shapes))
    except ValueError:
        described = ", ".join(f"{keyword} {values.shape}" for keyword, (values, _) in read.items())
        raise ValueError(f"{function}: the arrays' shapes do not broadcast together: "
                         f"{described}") from None
    flat = {keyword: numpy.ascontiguousarray(numpy.broadcast_to(values, shape)).ravel()
            for keyword, (values, _) in read.items()}
    masks = [mask for _, mask in read.values() if mask is not None]
    hidden = None
    if masks:
        hidden = numpy.zeros(shape, dtype=bool)
        for mask in masks:
            hidden = hidden | numpy.broadcast_to(mask, shape)
        hidden = numpy.ascontiguousarray(hidden).ravel()
    results = run(flat, shape, hidden)
    if shape == ():
        return {key: column[0].tolist() if column.ndim > 1 else
                column.item() if column.dtype != object else column[0]
                for key, column in results.items()}
    # A colour's Lab and XYZ have three numbers an element: one more axis.
    shaped = {key: column.reshape(shape + column.shape[1:]) for key, column in results.items()}
    if hidden is None:
        return shaped
    mask = hidden.reshape(shape)
    return {key: numpy.ma.MaskedArray(
                column, mask=numpy.broadcast_to(mask.reshape(mask.shape + (1,) *
                                                             (column.ndim - mask.ndim)),
                                                column.shape).copy())
            for key, column in shaped.items()}


def each_element(function: str, arrays: Dict[str, Any], nan: bool,
                 call: Callable[[Dict[str, float]], Any]) -> Any:
    """For a function whose result is not a number but a whole answer (the
    candidates for a grain, the ranges of a colour): |call| for each element
    of the broadcast arrays, given its values by keyword, and a numpy array
    of the answers (None where an element fails under errors='nan', masked
    where an input is).  A failure names its index."""
    numpy = numpy_module()
    read = {keyword: numbers(function, keyword, value) for keyword, value in arrays.items()}
    try:
        shape = tuple(numpy.broadcast_shapes(*[values.shape for values, _ in read.values()]))
    except ValueError:
        described = ", ".join(f"{keyword} {values.shape}" for keyword, (values, _) in read.items())
        raise ValueError(f"{function}: the arrays' shapes do not broadcast together: "
                         f"{described}") from None
    spread = {keyword: numpy.broadcast_to(values, shape) for keyword, (values, _) in read.items()}
    hidden = numpy.zeros(shape, dtype=bool)
    masked = False
    for _, mask in read.values():
        if mask is not None:
            hidden = hidden | numpy.broadcast_to(mask, shape)
            masked = True
    answers = numpy.empty(shape, dtype=object)
    for index in numpy.ndindex(shape):
        if hidden[index]:
            continue
        try:
            answers[index] = call({keyword: float(values[index])
                                   for keyword, values in spread.items()})
        except ValueError as error:
            if not nan:
                raise ValueError(f"{error} (at index {index})") from None
    return numpy.ma.MaskedArray(answers, mask=hidden) if masked else answers
