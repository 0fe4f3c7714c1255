# The module as scientists use it: numpy arrays and lists for quantities,
# broadcast as numpy broadcasts, a version, the American spelling, a chart
# that Jupyter shows, and a type stub that matches the module.
import os
import subprocess
import sys

import numpy
import pytest

import prismel


def test_an_array_gives_an_array_of_each_result():
    plates = prismel.retardation(birefringence=numpy.array([0.009, 0.01]), thickness=30)
    assert isinstance(plates["retardation"], numpy.ndarray)
    assert plates["retardation"].tolist() == [
        prismel.retardation(birefringence=0.009, thickness=30)["retardation"],
        prismel.retardation(birefringence=0.01, thickness=30)["retardation"]]
    assert plates["thickness"].tolist() == [30.0, 30.0]
    assert plates["order"].dtype == numpy.int64
    assert plates["name"].tolist() == [prismel.retardation(birefringence=b, thickness=30)["name"]
                                       for b in (0.009, 0.01)]


def test_arrays_broadcast_as_numpy_does():
    grid = prismel.retardation(birefringence=[[0.009], [0.01]], thickness=[20, 30, 40])
    assert grid["retardation"].shape == (2, 3)
    assert grid["retardation"][1, 2] == \
        prismel.retardation(birefringence=0.01, thickness=40)["retardation"]
    with pytest.raises(ValueError):
        prismel.retardation(birefringence=[0.009, 0.01], thickness=[20, 30, 40])


def test_a_result_that_does_not_exist_is_nan_in_an_array():
    angles = prismel.snell(ni=[1.5, 1.2], nt=[1.0003, 1.5], theta_t=30)
    assert not numpy.isnan(angles["critical_angle"][0])
    assert numpy.isnan(angles["critical_angle"][1])


def test_a_broken_rule_names_its_place_in_the_arrays():
    with pytest.raises(prismel.RuleError) as raised:
        prismel.retardation(birefringence=[0.009, 3], thickness=30)
    assert raised.value.number == 6
    assert raised.value.index == (1,)
    assert str(raised.value).startswith("error 6 at index (1,): Variable out of range")


def test_version_colour_spellings_and_the_chart_object(tmp_path):
    assert prismel.__version__ == subprocess.run(
        [os.environ["PRISMEL_BINARY"], "--version"], capture_output=True, text=True,
        check=True).stdout.split()[1]
    assert prismel.color(650) == prismel.colour(650)
    chart = prismel.chart(birefringence=0.009, thickness=30)
    assert chart._repr_svg_() == prismel.chart_svg(birefringence=0.009, thickness=30)
    chart.save(tmp_path / "chart.svg")
    assert (tmp_path / "chart.svg").read_text(encoding="utf-8") == chart.svg


def test_saving_a_chart_replaces_the_file_whole_and_keeps_its_permissions(tmp_path):
    path = tmp_path / "chart.svg"
    path.write_text("the chart of yesterday")
    path.chmod(0o600)
    # A file size limit stands in for a full disk: the write fails part way.
    script = ("import resource, signal, sys, prismel\n"
              "signal.signal(signal.SIGXFSZ, signal.SIG_IGN)\n"
              "resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))\n"
              "try:\n"
              "    prismel.chart().save(sys.argv[1])\n"
              "except OSError as error:\n"
              "    print(error)\n")
    done = subprocess.run([sys.executable, "-c", script, str(path)], capture_output=True,
                          text=True, check=True)
    assert done.stdout == f"[Errno 27] File too large: '{path}'\n"
    assert path.read_text() == "the chart of yesterday"
    assert os.listdir(tmp_path) == ["chart.svg"]
    chart = prismel.chart()
    chart.save(str(path))
    assert path.read_text(encoding="utf-8") == chart.svg
    assert path.stat().st_mode & 0o777 == 0o600
    with pytest.raises(FileNotFoundError):
        chart.save(tmp_path / "missing" / "chart.svg")
    with pytest.raises(ValueError):
        chart.save("a\0zzz")


def test_the_type_stub_matches_the_module():
    folder = os.path.dirname(prismel.__file__)
    for name in ("__init__.pyi", "_core.pyi", "py.typed"):
        assert os.path.exists(os.path.join(folder, name)), name
    done = subprocess.run([sys.executable, "-m", "mypy.stubtest", "prismel"],
                          capture_output=True, text=True, check=False,
                          cwd=os.path.dirname(folder))
    assert done.returncode == 0, done.stdout + done.stderr


@pytest.mark.parametrize("svg", [None, b"<svg/>", 5])
def test_a_chart_is_made_of_svg_text_only(svg):
    with pytest.raises(TypeError):
        prismel.Chart(svg)
