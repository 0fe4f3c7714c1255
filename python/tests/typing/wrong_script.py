# Mistakes the package's types let mypy find before the script runs.
import prismel

prismel.retardation(birefringence="0.009", thickness=30)
prismel.snell(ni=1.0003, nt=1.5, theta_i=30, errors="ignore")
prismel.colour(650, parallel="yes")
prismel.retardation(birefringence=0.009, thicknes=30)
text: int = prismel.chart_svg()
