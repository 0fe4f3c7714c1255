// Writes __init__.pyi, the type stub of the package prismel, from the command
// table: a function per command with its keywords, and the module's other
// names.  mypy's stubtest holds it to the built module in the tests.
#include <fstream>
#include <iostream>
#include <string>

#include "commands/command_table.h"
#include "commands/mineral_commands.h"
#include "python/python_names.h"

namespace {

const char* const kHeader =
    R"(# The types of the package prismel, written by python/write_stub.cpp from the
# table of commands.
import os
from typing import Any, Dict, List, Literal, Optional, Protocol, Sequence, Tuple, Union

from prismel._chart import Chart as Chart
from prismel._errors import RuleError as RuleError

class _ArrayLike(Protocol):
    def __array__(self) -> Any: ...

# A quantity: a number, or numbers in a list or a numpy array, which give
# arrays of results.
_Quantity = Union[float, Sequence[float], Sequence[Sequence[float]], _ArrayLike]
_Errors = Literal["raise", "nan"]
_Path = Union[str, os.PathLike[str]]
_Pairs = Sequence[Tuple[float, float]]

__version__: str

)";

const char* const kFooter = R"(
def colour(retardation: _Quantity, illuminant: str = ..., parallel: bool = ..., *,
           errors: _Errors = ...) -> Dict[str, Any]: ...
def color(retardation: _Quantity, illuminant: str = ..., parallel: bool = ..., *,
          errors: _Errors = ...) -> Dict[str, Any]: ...
def chart_svg(*, max_retardation: float = ..., max_thickness: float = ..., illuminant: str = ...,
              parallel: bool = ..., birefringence: Optional[float] = ...,
              thickness: Optional[float] = ..., birefringence_at: Optional[_Pairs] = ...,
              material: Optional[str] = ...) -> str: ...
def chart(*, max_retardation: float = ..., max_thickness: float = ..., illuminant: str = ...,
          parallel: bool = ..., birefringence: Optional[float] = ...,
          thickness: Optional[float] = ..., birefringence_at: Optional[_Pairs] = ...,
          material: Optional[str] = ...) -> Chart: ...
def find_colour(target: str, thickness: Optional[_Quantity] = ..., illuminant: str = ...,
                parallel: bool = ..., *, errors: _Errors = ...) -> Any: ...
def plate_colour(thickness: _Quantity, *, birefringence_at: Optional[_Pairs] = ...,
                 material: Optional[str] = ..., illuminant: str = ..., parallel: bool = ...,
                 errors: _Errors = ...) -> Dict[str, Any]: ...
def mineral(name: str, *, minerals: Optional[_Path] = ...) -> Dict[str, Any]: ...
def minerals(*, optic: Optional[str] = ..., sign: Optional[str] = ...,
             minerals: Optional[_Path] = ...) -> List[Dict[str, Any]]: ...
)";

const char* const kCore =
    R"(# The compiled core, as the package's own Python files call it, written by
# python/write_stub.cpp; its command functions, one per row of the table of
# commands, at the end.
from typing import Any, Dict, List, Optional, Sequence, Tuple

DEFAULT_ILLUMINANT: str
CHART_MAX_RETARDATION: float
CHART_MAX_THICKNESS: float
__version__: str

def commands() -> List[Tuple[str, List[Tuple[str, bool, bool]]]]: ...
def run_many(name: str, keywords: Dict[str, Any], arrays: Dict[str, Any],
             shape: Tuple[int, ...], hidden: Optional[Any], nan: bool) -> Dict[str, Any]: ...
def identify(**observations: Any) -> Dict[str, Any]: ...
def observation_keywords() -> List[Tuple[str, bool]]: ...
def write_file(path: bytes, text: str, shown: Any) -> None: ...
def mineral(name: Any, minerals: Any) -> Dict[str, Any]: ...
def minerals(optic: Any, sign: Any, minerals: Any) -> List[Dict[str, Any]]: ...
def scope(**keywords: Any) -> Dict[str, Any]: ...
def scope_figure(**keywords: Any) -> Any: ...
def scope_keywords() -> List[Tuple[str, str]]: ...
def colour(retardation: Any, illuminant: Any, parallel: Any) -> Dict[str, Any]: ...
def colour_many(retardation: Any, shape: Tuple[int, ...], hidden: Optional[Any], nan: bool,
                illuminant: Any, parallel: Any) -> Dict[str, Any]: ...
def chart_svg(max_retardation: Any, max_thickness: Any, illuminant: Any, parallel: Any,
              birefringence: Any, thickness: Any, birefringence_at: Any, material: Any) -> str: ...
def find_colour(target: Any, thickness: Any, illuminant: Any,
                parallel: Any) -> List[Dict[str, Any]]: ...
def plate_colour(thickness: Any, birefringence_at: Any, material: Any, illuminant: Any,
                 parallel: Any) -> Dict[str, Any]: ...
def plate_colour_many(thickness: Any, shape: Tuple[int, ...], hidden: Optional[Any], nan: bool,
                      birefringence_at: Any, material: Any, illuminant: Any,
                      parallel: Any) -> Dict[str, Any]: ...
)";

// scope()'s and scope_figure()'s keywords.
std::string scope_stubs() {
  std::string keywords;
  for (const ScopeKeyword& keyword : scope_keywords())
    keywords += ", " + keyword.name + ": " + keyword.type + " = ...";
  return "def scope(*" + keywords + ") -> Dict[str, Any]: ...\n" + "def scope_figure(*" + keywords +
         ") -> Any: ...\n";
}

// identify's keywords: what is seen (a number, a word, or a bool for
// pleochroic), how many candidates and the table.
std::string identify_stub() {
  std::string stub = "def identify(*";
  for (const std::string& key : observation_keys())
    stub += ", " + key + ": Optional[Union[_Quantity, str]] = ...";
  return stub +
         ", top: int = ..., minerals: Optional[_Path] = ..., errors: _Errors = ...) -> Any: ...\n";
}

std::string function_stub(const Command& command) {
  std::string stub = "def " + std::string(command.name) + "(*";
  for (size_t i = 0; i < command.quantities.size(); ++i) {
    const Quantity& quantity = command.quantities[i];
    stub += ", " + keyword_name(quantity.option) + ": ";
    std::string type = quantity.words.empty() ? "_Quantity" : "str";
    stub += i < command.solvable ? "Optional[" + type + "] = ..." : type;
  }
  if (command.dispersible)
    stub += std::string(", ") + kPointsKeyword + ": Optional[_Pairs] = ..., " + kMaterialKeyword +
            ": Optional[str] = ...";
  return stub + ", errors: _Errors = ...) -> Dict[str, Any]: ...\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: prismel_write_stub __init__.pyi _core.pyi\n";
    return 2;
  }
  std::ofstream package(argv[1]);
  package << kHeader;
  for (const Command& command : command_table())
    package << function_stub(command);
  package << kFooter << identify_stub() << scope_stubs();
  std::ofstream core(argv[2]);
  core << kCore;
  for (const Command& command : command_table())
    core << "def " << command.name << "(**keywords: Any) -> Dict[str, Any]: ...\n";
  return package.good() && core.good() ? 0 : 1;
}
