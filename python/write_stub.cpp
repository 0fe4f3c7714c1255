// Writes prismel.pyi, the type stub of the Python module, from the command
// table: a function per command with its keywords, and the module's other
// names.  mypy's stubtest holds it to the built module in the tests.
#include <fstream>
#include <iostream>
#include <string>

#include "commands/command_table.h"
#include "python/python_names.h"

namespace {

const char* const kHeader =
    R"(# The types of the module prismel, written by python/write_stub.cpp from the
# table of commands.
from typing import Any, Dict, List, Optional, Sequence, Tuple, Union

# A quantity: a number, or numbers in a list or a numpy array, which give
# arrays of results.
_Quantity = Union[float, Sequence[float], Any]

__version__: str

class RuleError(ValueError):
    number: int
    message: str
    errors: List[Tuple[int, str]]
    def __init__(self, number: int, message: str,
                 errors: Optional[List[Tuple[int, str]]] = ...) -> None: ...

)";

const char* const kFooter = R"(
def colour(retardation: float, illuminant: str = ..., parallel: bool = ...) -> Dict[str, Any]: ...
def color(retardation: float, illuminant: str = ..., parallel: bool = ...) -> Dict[str, Any]: ...
def chart_svg(*, max_retardation: float = ..., max_thickness: float = ..., illuminant: str = ...,
              parallel: bool = ..., birefringence: Optional[float] = ...,
              thickness: Optional[float] = ...,
              birefringence_at: Optional[Sequence[Tuple[float, float]]] = ...,
              material: Optional[str] = ...) -> str: ...
def find_colour(target: str, thickness: Optional[float] = ..., illuminant: str = ...,
                parallel: bool = ...) -> List[Dict[str, Any]]: ...
def plate_colour(thickness: float, *, birefringence_at: Optional[Sequence[Tuple[float, float]]] = ...,
                 material: Optional[str] = ..., illuminant: str = ...,
                 parallel: bool = ...) -> Dict[str, Any]: ...
def identify(*, optic: Optional[str] = ..., sign: Optional[str] = ..., two_v: Optional[float] = ...,
             birefringence: Optional[float] = ..., retardation: Optional[float] = ...,
             thickness: Optional[float] = ..., n: Optional[float] = ...,
             relief: Optional[str] = ..., mount_n: Optional[float] = ...,
             pleochroic: Optional[Union[bool, str]] = ..., elongation: Optional[str] = ...,
             extinction: Optional[str] = ..., top: int = ..., minerals: Optional[str] = ...,
             **tolerances: float) -> Dict[str, Any]: ...

class Chart:
    svg: str
    def __init__(self, svg: str) -> None: ...
    def _repr_svg_(self) -> str: ...
    def save(self, path: str) -> None: ...

def chart(**keywords: Any) -> Chart: ...
)";

std::string function_stub(const Command& command) {
  std::string stub = "def " + std::string(command.name) + "(*";
  for (size_t i = 0; i < command.quantities.size(); ++i) {
    const Quantity& quantity = command.quantities[i];
    stub += ", " + keyword_name(quantity.option) + ": ";
    stub += quantity.words.empty() ? "_Quantity" : "str";
    if (i < command.solvable)
      stub += " = ...";
  }
  if (command.dispersible)
    stub += std::string(", ") + kPointsKeyword +
            ": Optional[Sequence[Tuple[float, float]]] = ..., " + kMaterialKeyword +
            ": Optional[str] = ...";
  return stub + ") -> Dict[str, Any]: ...\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: prismel_write_stub FILE.pyi\n";
    return 2;
  }
  std::ofstream file(argv[1]);
  file << kHeader;
  for (const Command& command : command_table())
    file << function_stub(command);
  file << kFooter;
  return file.good() ? 0 : 1;
}
