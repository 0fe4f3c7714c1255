// CSV batches: a header row naming the quantities, one calculation per row,
// CSV out with every quantity, every further result and an error column; and
// the tables spreadsheets write.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/memory_bound.h"
#include "tests/run_binary.h"

namespace {

BinaryRun batch(const std::string& command, const std::string& table) {
  return run_command({command, "--csv", "-"}, table);
}

TEST(CsvBatch, ComputesTheQuantityLeftOutOfEachRow) {
  BinaryRun run = batch("snell", "ni,nt,theta-i,theta-t\n1.2,1.5,,30\n1.2,1.5,30,\n");
  EXPECT_EQ(run.exit_status, 0);
  // Each angle from Snell's law as written here, read back from its field.
  const double Radian = 57.29577951;
  const std::string header = "ni,nt,theta_i,theta_t,critical_angle,error\n";
  const std::string first = "1.2,1.5,", second = "1.2,1.5,30,";
  ASSERT_EQ(run.output.rfind(header + first, 0), 0u) << run.output;
  size_t at = header.size() + first.size();
  size_t end = run.output.find(',', at);
  EXPECT_EQ(std::stod(run.output.substr(at, end - at)),
            std::asin(1.5 * std::sin(30 / Radian) / 1.2) * Radian);
  EXPECT_EQ(run.output.substr(end, 5), ",30,,");
  at = run.output.find(second, end) + second.size();
  end = run.output.find(',', at);
  EXPECT_EQ(std::stod(run.output.substr(at, end - at)),
            std::asin(1.2 * std::sin(30 / Radian) / 1.5) * Radian);
  EXPECT_EQ(run.output.substr(end), ",,\n");
}

TEST(CsvBatch, ReadsQuotedFieldsCrLfAndALastLineWithoutABreak) {
  BinaryRun run = batch("retardation", "\"birefringence\",thickness\r\n\"0.01\",\"20\"\r\n0.02,10");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.output,
            "retardation,birefringence,thickness,error\n"
            "200,0.01,20,\n"
            "200,0.02,10,\n");
}

TEST(CsvBatch, ReadsAHeaderAfterAByteOrderMark) {
  BinaryRun run = batch("retardation",
                        "\xEF\xBB\xBF"
                        "birefringence,thickness\r\n0.01,20\r\n");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.output, "retardation,birefringence,thickness,error\n200,0.01,20,\n");
}

TEST(CsvBatch, ARowThatBreaksARuleDoesNotStopTheBatch) {
  BinaryRun run = batch("retardation", "birefringence,thickness\n3,30\n0.01,20\n");
  EXPECT_EQ(run.exit_status, 3);
  EXPECT_EQ(run.output,
            "retardation,birefringence,thickness,error\n"
            ",3,30,6: Variable out of range for these calculations. Rules: "
            "0.0 < Retardation   <= 2000000 nanometers. 0.0 < Birefringence <= 2.0 nanometers. "
            "0.0 < Thickness     <= 1000 microns.\n"
            "200,0.01,20,\n");
}

TEST(CsvBatch, AnIndexNoMediumHasIsTheRowsError) {
  BinaryRun run = batch("uniaxial", "epsilon,epsilon-prime,theta\n1.486,1.4859,0\n");
  EXPECT_EQ(run.exit_status, 3);
  EXPECT_EQ(run.output,
            "epsilon,epsilon_prime,omega,theta,error\n"
            "1.486,1.4859,,0,22: The entered data will result in an undefined Omega value.\n");
}

TEST(CsvBatch, ARowThatCannotBeComputedIsEchoedWithItsProblem) {
  BinaryRun run = batch("retardation", "birefringence,thickness\n\"1,5\",30\n0.01\n0.01,20\n");
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_EQ(run.output,
            "retardation,birefringence,thickness,error\n"
            ",\"1,5\",30,\"--birefringence: '1,5' is not a decimal number\"\n"
            ",0.01,,the row has 1 fields and the header 2\n"
            "200,0.01,20,\n");
}

TEST(CsvBatch, OptionsHoldForEveryRow) {
  BinaryRun run =
      run_command({"compensator", "--type", "berek", "--material", "quartz", "--csv", "-"},
                  "thickness,lambda,tilt\n1.5,550,20\n");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.output.substr(0, run.output.find('\n')),
            "type,material,thickness,lambda,tilt,retardation,notice,error");
  EXPECT_EQ(run.output.find("berek,quartz,1.5,550,20,"), run.output.find('\n') + 1);
}

TEST(CsvBatch, ColumnsThatNameNoQuantityAreCarriedThroughInTheirPlace) {
  BinaryRun run = batch("retardation",
                        "sample,birefringence,thickness,note\nqtz1,0.01,20,\"thin, clear\"\n"
                        "ol2,3,30,\n");
  EXPECT_EQ(run.exit_status, 3);
  EXPECT_EQ(run.output.substr(0, run.output.find('\n', run.output.find('\n') + 1) + 1),
            "sample,retardation,birefringence,thickness,note,error\n"
            "qtz1,200,0.01,20,\"thin, clear\",\n");
  EXPECT_EQ(run.output.find("ol2,,3,30,,6: "), run.output.rfind("ol2"));
}

// A table as a spreadsheet saves it, in each dialect, gives the same numbers,
// written back in the table's own dialect.
TEST(CsvBatch, ReadsTablesAsSpreadsheetsWriteThem) {
  struct Case {
    std::vector<std::string> options;
    std::string table, output;
  };
  const std::vector<Case> kCases = {
      {{},
       "Birefringence,THICKNESS,Sample\n0.01,20,q1\n",
       "retardation,birefringence,thickness,Sample,error\n200,0.01,20,q1,\n"},
      {{"--delimiter", ";", "--decimal-comma"},
       "retardation;thickness;sample;;\r\n10250;20,5;q1;;\r\n;;;;\r\n",
       "retardation;birefringence;thickness;sample;error\n10250;0,5;20,5;q1;\n"},
      {{"--delimiter", "tab"},
       "birefringence\tthickness\n\n0.01\t20\n\n",
       "retardation\tbirefringence\tthickness\terror\n200\t0.01\t20\t\n"},
      {{"--decimal-comma"},
       "retardation,thickness\n10250,\"20,5\"\n",
       "retardation,birefringence,thickness,error\n10250,\"0,5\",\"20,5\",\n"},
  };
  for (const Case& test : kCases) {
    std::vector<std::string> arguments = {"retardation", "--csv", "-"};
    arguments.insert(arguments.end(), test.options.begin(), test.options.end());
    BinaryRun run = run_command(arguments, test.table);
    EXPECT_EQ(run.exit_status, 0) << test.table << run.error_output;
    EXPECT_EQ(run.output, test.output) << test.table;
  }
}

// A line without quotes is split by the batch itself and a line with them by
// libcsv: the same table gives the same batch either way, its problems named
// on the same lines.
TEST(CsvBatch, AQuotedTableGivesTheSameBatchAsAPlainOne) {
  const std::vector<std::vector<std::string>> kRows = {{"sample", "birefringence", "thickness", ""},
                                                       {"q1", "0.01", "20", ""},
                                                       {},
                                                       {"q2", "abc", "20", ""},
                                                       {"q3", "3", "30", ""},
                                                       {"q4", "0.01"},
                                                       {"", "", "", ""},
                                                       {"q5", "0.02", "10", ""}};
  for (char delimiter : {',', ';'}) {
    std::string plain, quoted;
    for (const std::vector<std::string>& row : kRows) {
      for (size_t f = 0; f < row.size(); ++f) {
        std::string separator = f == 0 ? "" : std::string(1, delimiter);
        plain += separator + " " + row[f] + "\t";
        quoted += separator + " \"" + row[f] + "\" ";
      }
      plain += "\r\n";
      quoted += "\r\n";
    }
    std::vector<std::string> arguments = {"retardation", "--csv", "-", "--delimiter",
                                          std::string(1, delimiter)};
    BinaryRun from_plain = run_command(arguments, plain);
    BinaryRun from_quoted = run_command(arguments, quoted);
    EXPECT_EQ(from_plain.exit_status, 2);
    EXPECT_EQ(from_plain.output, from_quoted.output);
    EXPECT_EQ(from_plain.error_output, from_quoted.error_output);
    EXPECT_EQ(from_plain.error_output,
              "prismel retardation: 2 of 5 rows could not be read (the first on line 4); 1 of 5 "
              "rows broke a rule or had no result (line 5)\n");
  }
}

TEST(CsvBatch, HeaderNamesMatchInAnyCaseWithSpacesOrDashes) {
  BinaryRun run = batch("snell", "NI,nt,Theta I,theta_t\n1.2,1.5,30,\n");
  EXPECT_EQ(run.exit_status, 0) << run.error_output;
  EXPECT_EQ(run.output.find("ni,nt,theta_i,theta_t,"), 0u);
}

// A unit in parentheses or brackets after a quantity's name, as a
// spreadsheet's header carries it, is checked against the quantity's.
TEST(CsvBatch, AHeaderMayCarryTheQuantitysUnit) {
  const std::string rows = "q,30,0.009\n";
  const std::string expected =
      "sample,retardation,birefringence,thickness,error\nq,269.99999999999994,0.009,30,\n";
  for (const char* header :
       {"sample,Thickness (microns),birefringence\n", "sample,thickness [um],Birefringence (-)\n",
        "sample,thickness (\xc2\xb5m),birefringence\n",
        "sample,Thickness [ Micrometres ],birefringence [no unit]\n"}) {
    BinaryRun run = batch("retardation", header + rows);
    EXPECT_EQ(run.exit_status, 0) << header << run.error_output;
    EXPECT_EQ(run.output, expected) << header;
  }
  struct Wrong {
    const char* command;
    const char* table;
    const char* problem;
  };
  const Wrong kWrong[] = {
      {"retardation", "thickness (mm),birefringence\n30,0.009\n",
       "the CSV header gives thickness in 'mm', but --thickness is in microns"},
      {"retardation", "thickness,birefringence (nm)\n30,0.009\n",
       "the CSV header gives birefringence in 'nm', but --birefringence has no unit"},
      {"compensator", "type,material,thickness (um),lambda,tilt\nberek,quartz,1,550,10\n",
       "the CSV header gives thickness in 'um', but --thickness is in millimetres"},
  };
  for (const Wrong& c : kWrong) {
    BinaryRun run = batch(c.command, c.table);
    EXPECT_EQ(run.exit_status, 2) << c.table;
    EXPECT_NE(run.error_output.find(c.problem), std::string::npos) << run.error_output;
    EXPECT_EQ(run.output, "") << c.table;
  }
  BinaryRun liquid = batch("liquid",
                           "n-oil,t-bot (C),dndt-bot (1/C),t-room [degrees celsius]\n"
                           "1.6,25,0.0004,22\n");
  EXPECT_EQ(liquid.exit_status, 0) << liquid.error_output;
}

// The column a user meant for a quantity, misspelt, is named where the
// first row misses that quantity.
TEST(CsvBatch, TheFirstRowThatMissesAQuantityNamesTheColumnsThatNamedNone) {
  BinaryRun run = batch("retardation", "Thick (microns),birefringence\n30,0.009\n20,0.01\n");
  EXPECT_EQ(run.exit_status, 2);
  std::vector<std::string> lines;
  for (size_t start = 0; start < run.output.size();) {
    size_t end = run.output.find('\n', start);
    lines.push_back(run.output.substr(start, end - start));
    start = end + 1;
  }
  ASSERT_EQ(lines.size(), 3u) << run.output;
  EXPECT_NE(lines[1].find("the header's 'Thick (microns)' name no quantity of retardation"),
            std::string::npos)
      << lines[1];
  EXPECT_EQ(lines[2].find("Thick (microns)' name"), std::string::npos) << lines[2];
}

TEST(CsvBatch, ATableThatLooksSeparatedOtherwiseGetsAHintNamingDelimiter) {
  BinaryRun semicolons = batch("retardation", "sample;thickness;birefringence\nq;30;0.009\n");
  EXPECT_EQ(semicolons.exit_status, 2);
  EXPECT_NE(semicolons.error_output.find("give --delimiter ';'"), std::string::npos)
      << semicolons.error_output;
  EXPECT_NE(semicolons.output.find("give --delimiter ';'"), std::string::npos);
  BinaryRun tabs = batch("retardation", "thickness\tbirefringence\n30\t0.009\n");
  EXPECT_NE(tabs.error_output.find("give --delimiter tab"), std::string::npos) << tabs.error_output;
}

// Excel writes "sep=;" as the first line of a CSV file whose separator is
// not the comma; the rest of the file, and the output, use it.
TEST(CsvBatch, ReadsExcelsSepLine) {
  struct Case {
    const char* table;
    const char* output;
  };
  const Case kCases[] = {
      {"sep=;\nthickness;birefringence\n30;0.009\n",
       "retardation;birefringence;thickness;error\n269.99999999999994;0.009;30;\n"},
      {"SEP=,\r\nthickness,birefringence\r\n30,0.009\r\n",
       "retardation,birefringence,thickness,error\n269.99999999999994,0.009,30,\n"},
      {"sep=\t\nthickness\tbirefringence\n30\t0.009\n",
       "retardation\tbirefringence\tthickness\terror\n269.99999999999994\t0.009\t30\t\n"},
  };
  for (const Case& c : kCases) {
    BinaryRun run = batch("retardation", c.table);
    EXPECT_EQ(run.exit_status, 0) << c.table << run.error_output;
    EXPECT_EQ(run.output, c.output) << c.table;
  }
}

TEST(CsvBatch, WithJsonEachRowIsAJsonLine) {
  BinaryRun run = run_command({"retardation", "--csv", "-", "--json"},
                              "sample,birefringence,thickness\nq,0.009,30\nr,3,30\ns,x,30\n");
  EXPECT_EQ(run.exit_status, 2);
  // Each line as the command's --json writes the same calculation, with the
  // row's line and its labels after the command.
  std::string one =
      run_command({"retardation", "--birefringence", "0.009", "--thickness", "30", "--json"})
          .output;
  const std::string command = "{\"command\":\"retardation\",";
  ASSERT_EQ(one.rfind(command, 0), 0u);
  std::string first =
      command + "\"line\":2,\"labels\":{\"sample\":\"q\"}," + one.substr(command.size());
  std::string rest =
      "{\"command\":\"retardation\",\"line\":3,\"labels\":{\"sample\":\"r\"},\"inputs\":{"
      "\"birefringence\":3.0,\"thickness\":30.0},\"error\":{\"number\":6,\"message\":"
      "\"Variable out of range for these calculations.\\nRules:\\n0.0 < Retardation   <= "
      "2000000 nanometers.\\n0.0 < Birefringence <= 2.0 nanometers.\\n0.0 < Thickness     "
      "<= 1000 microns.\"}}\n"
      "{\"command\":\"retardation\",\"line\":4,\"labels\":{\"sample\":\"s\"},\"inputs\":{},"
      "\"error\":{\"message\":\"--birefringence: 'x' is not a decimal number\"}}\n";
  EXPECT_EQ(run.output, first + rest);
}

TEST(CsvBatch, AChoiceIsReadInAnyCaseAndWrittenAsItsWord) {
  BinaryRun run = run_command({"compensator", "--csv", "-"},
                              "Type,material,thickness,lambda,tilt\nBerek,QUARTZ,1.5,550,20\n");
  EXPECT_EQ(run.exit_status, 0) << run.error_output;
  EXPECT_EQ(run.output.find("berek,quartz,1.5,550,20,"), run.output.find('\n') + 1);
}

TEST(CsvBatch, AColumnTheBatchWritesItselfIsAUsageErrorBeforeAnyRow) {
  for (std::string header : {"ni,nt,theta-i,theta-t,critical angle", "ni,nt,theta-i,Error"}) {
    BinaryRun run = batch("snell", header + "\n1,1,1,1\n");
    EXPECT_EQ(run.exit_status, 2) << header;
    EXPECT_EQ(run.output, "");
    EXPECT_NE(run.error_output.find("a column the batch writes itself"), std::string::npos);
  }
}

TEST(CsvBatch, TheDialectNeedsACsvAndOneCharacter) {
  EXPECT_EQ(run_command({"brewster", "--ni", "1", "--nt", "1.5", "--decimal-comma"}).exit_status,
            2);
  BinaryRun run = run_command({"retardation", "--csv", "-", "--delimiter", "\""}, "");
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_NE(run.error_output.find("--delimiter"), std::string::npos);
}

TEST(CsvBatch, AnEmptyInputHasNoHeader) {
  BinaryRun run = batch("retardation", "");
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_NE(run.error_output.find("no header row"), std::string::npos);
}

// Status 1 is "output or input failed": the command was right, the file not.
TEST(CsvBatch, AFileThatCannotBeReadIsInputFailed) {
  BinaryRun run = run_command({"retardation", "--csv", "/nonexistent/rows.csv"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.error_output.find("cannot read '/nonexistent/rows.csv'"), std::string::npos);
  BinaryRun folder = run_command({"retardation", "--csv", "/"});
  EXPECT_EQ(folder.exit_status, 1);
  EXPECT_NE(folder.error_output.find("cannot read '/': Is a directory"), std::string::npos)
      << folder.error_output;
  for (std::vector<std::string> arguments :
       {std::vector<std::string>{"identify", "--csv", "/nonexistent/grains.csv"},
        {"identify", "--optic", "uniaxial", "--minerals", "/nonexistent/table.csv"},
        {"mineral", "quartz", "--minerals", "/nonexistent/table.csv"},
        {"minerals", "--minerals", "/"}}) {
    BinaryRun unread = run_command(arguments);
    EXPECT_EQ(unread.exit_status, 1) << arguments[0] << " " << arguments[1];
    EXPECT_NE(unread.error_output.find("cannot read '/"), std::string::npos) << unread.error_output;
  }
}

TEST(CsvBatch, ARowOfManyFieldsIsUnusableAndAHeaderOfThemRefused) {
  BinaryRun row =
      batch("retardation", "birefringence,thickness\n" + std::string(100000, ',') + "\n");
  EXPECT_EQ(row.exit_status, 2);
  EXPECT_NE(row.output.find("the row has 100001 fields and the header 2"), std::string::npos);
  BinaryRun header = batch("retardation", std::string(100, ',') + "\n");
  EXPECT_EQ(header.exit_status, 2);
  EXPECT_NE(header.error_output.find("more than 64 columns"), std::string::npos);
}

TEST(CsvBatch, MemoryStaysFlatForManyRows) {
  // Half a million rows, handed out a block at a time so that the test itself
  // stays small: the program's peak is its own.  AddressSanitizer holds freed
  // memory back in quarantine, a few hundred bytes a row, so under it a tenth
  // of the rows keeps within its bound.
  const std::string kBlock = [] {
    std::string block;
    for (int i = 0; i < 1000; ++i)
      block += "0.0123,27.5\n";
    return block;
  }();
  int blocks = 0;
  BinaryOptions options;
  options.arguments = {"retardation", "--csv", "-"};
  options.output_file = "/dev/null";
  options.input = [&]() -> std::string_view {
    if (blocks == 0) {
      ++blocks;
      return "birefringence,thickness\n";
    }
    return blocks++ <= (kUnderSanitizers ? 50 : 500) ? std::string_view(kBlock)
                                                     : std::string_view();
  };
  BinaryRun run = run_binary(options);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_LT(run.peak_memory_kb, kPeakMemoryBoundKb);
}

}  // namespace
