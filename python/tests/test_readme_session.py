# The README's Python session runs as shown: its "From Python" section is a
# doctest, every ```pycon block in turn, in one namespace; so is the Python
# call of its quick start.
import doctest
import os
import re

README = os.path.join(os.environ["PRISMEL_SOURCE_DIR"], "README.md")


def python_section(heading="From Python"):
    with open(README, encoding="utf-8") as readme:
        text = readme.read()
    return text.split("\n## " + heading + "\n")[1].split("\n## ")[0]


def test_the_quick_start_prints_what_it_shows():
    blocks = re.findall(r"```pycon\n(.*?)```", python_section("Quick start"), re.DOTALL)
    assert len(blocks) == 1
    session = doctest.DocTestParser().get_doctest(blocks[0], {}, "README", README, 0)
    runner = doctest.DocTestRunner(optionflags=doctest.REPORT_NDIFF)
    runner.run(session)
    assert runner.failures == 0 and runner.tries > 0


def test_the_readme_session_prints_what_it_shows():
    blocks = re.findall(r"```pycon\n(.*?)```", python_section(), re.DOTALL)
    assert len(blocks) >= 3
    session = doctest.DocTestParser().get_doctest("\n".join(blocks), {}, "README", README, 0)
    runner = doctest.DocTestRunner(optionflags=doctest.REPORT_NDIFF)
    runner.run(session)
    assert runner.failures == 0 and runner.tries > 0


def test_the_python_page_prints_what_it_shows():
    page = os.path.join(os.environ["PRISMEL_SOURCE_DIR"], "doc", "python.md")
    with open(page, encoding="utf-8") as text:
        blocks = re.findall(r"```pycon\n(.*?)```", text.read(), re.DOTALL)
    assert len(blocks) >= 4
    session = doctest.DocTestParser().get_doctest("\n".join(blocks), {}, "python.md", page, 0)
    runner = doctest.DocTestRunner(optionflags=doctest.REPORT_NDIFF | doctest.ELLIPSIS)
    runner.run(session)
    assert runner.failures == 0 and runner.tries > 0
