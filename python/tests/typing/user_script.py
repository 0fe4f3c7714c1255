# A user's script, as mypy --strict checks it against the installed package:
# every name it uses has a type.
from typing import Any, Dict, List

import numpy

import prismel

plate: Dict[str, Any] = prismel.retardation(birefringence=0.009, thickness=30)
grid = prismel.snell(ni=1.0003, nt=numpy.linspace(1.4, 1.7, 4), theta_i=30, errors="nan")
colours = prismel.colour([0, 550, 650])
rows: List[Dict[str, Any]] = prismel.minerals(optic="uniaxial")
chart: prismel.Chart = prismel.chart(birefringence=0.009, thickness=30)
candidates = prismel.identify(birefringence=0.009, n=1.55, top=3)
try:
    prismel.brewster(ni=1.6, nt=1.5)
except prismel.RuleError as error:
    number: int = error.number
print(plate["retardation"], grid["theta_t"], colours["name"], len(rows), chart.svg[:5],
      candidates["results"], prismel.__version__)
