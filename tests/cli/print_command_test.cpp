// qpt print: the forms of a data file as a service report, into a text file
// or onto a printer; with the PDF printer of the tests, a PDF whose text
// holds every line of the report.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "forms/edit_forms.h"
#include "support/pdf_printer.h"
#include "support/run_qpt.h"

namespace qpt {
namespace {

using test::ReadFile;
using test::RunQpt;

// The titles of the 18 forms, in Edit-menu order.
std::vector<std::string> FormTitles() {
  std::vector<std::string> titles;
  for (const EditForm& form : EditForms()) titles.emplace_back(form.menuText);
  return titles;
}

std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, at)) parts.push_back(part);
  return parts;
}

// A line with its blanks run together, its ends trimmed and no page break.
std::string Squeezed(const std::string& line) {
  return std::regex_replace(std::regex_replace(line, std::regex("[ \r\f]+"), " "),
                            std::regex("^ | $"), "");
}

class PrintCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/qpt-print-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    ASSERT_EQ(Run({"new", "defaults.dat"}).status, 0);
    // A value of its own, to be found in the report.
    const auto set = Run({"set", "defaults.dat", "-o", "a.dat", "qSize=7"});
    ASSERT_EQ(set.status, 0) << set.err;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  test::RunResult Run(const std::vector<std::string>& args) { return RunQpt(dir_, args); }
  std::string File(const std::string& name) { return ReadFile(dir_ + "/" + name); }
  bool Exists(const std::string& name) { return std::filesystem::exists(dir_ + "/" + name); }

  std::string dir_;
};

TEST_F(PrintCommand, TheReportHoldsEveryFormsPrintInEditMenuOrder) {
  const auto run = Run({"print", "a.dat", "-o", "report.txt"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> titles = FormTitles();
  const std::string report = File("report.txt");
  const std::vector<std::string> prints = Split(report, '\f');
  ASSERT_EQ(prints.size(), 18u);
  for (std::size_t i = 0; i < prints.size(); ++i) {
    EXPECT_EQ(prints[i].rfind(titles[i] + "\n\r\n\r", 0), 0u) << titles[i];
    EXPECT_EQ(prints[i].substr(prints[i].size() - 4), "\n\r\n\n") << "a print file's end";
  }
  EXPECT_NE(report.find("Radio Type                Q7310-3XX(136-174MHz)"), std::string::npos);
  EXPECT_NE(report.find("Call Queue Size          7 "), std::string::npos) << "the file's value";
  EXPECT_EQ(run.err, "Report of 18 forms written to report.txt.\n");
}

TEST_F(PrintCommand, FormsNamedArePrintedAloneInTheOrderGiven) {
  const auto run = Run({"print", "a.dat", "--form", "unit - IDENTITY", "--form", "Specification",
                        "-o", "two.txt"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> prints = Split(File("two.txt"), '\f');
  ASSERT_EQ(prints.size(), 2u);
  EXPECT_EQ(prints[0].rfind("Unit - Identity\n\r", 0), 0u);
  EXPECT_EQ(prints[1].rfind("Specification\n\r", 0), 0u);
  EXPECT_EQ(run.err, "Report of 2 forms written to two.txt.\n");
}

TEST_F(PrintCommand, WrongCommandLinesAndFilesAreRefusedAndWriteNothing) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string says;
  } cases[] = {
      {{"print", "a.dat", "--form", "Unit - Nothing", "-o", "x.txt"}, 2,
       "no form is called \"Unit - Nothing\""},
      {{"print", "a.dat", "-o", "x.txt", "--printer", "Office"}, 2, "excludes"},
      {{"print", "missing.dat", "-o", "x.txt"}, 3, "not found"},
      {{"print", "a.dat", "-o", "/nonexistent/dir/x.txt"}, 3, "could not be written"},
  };
  for (const Case& c : cases) {
    const auto run = Run(c.args);
    EXPECT_EQ(run.status, c.status) << c.says << "\n" << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_FALSE(Exists("x.txt")) << c.says;
  }
}

TEST_F(PrintCommand, AReportIsWrittenOverAFileOnlyWhenForced) {
  test::WriteFile(dir_ + "/old.txt", "kept");
  EXPECT_EQ(Run({"print", "a.dat", "-o", "old.txt"}).status, 3);
  EXPECT_EQ(File("old.txt"), "kept");
  EXPECT_EQ(Run({"print", "a.dat", "-o", "old.txt", "--force"}).status, 0);
  EXPECT_EQ(File("old.txt").rfind("Specification\n\r", 0), 0u);
}

TEST_F(PrintCommand, APrinterThatIsNotThereGivesItsMessageAndNamesIt) {
  const auto run = Run({"print", "a.dat", "--printer", "/nonexistent/lp0"});
  EXPECT_EQ(run.status, 4);
  EXPECT_NE(run.err.find("ERROR! Printer I/O Error\n"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("nothing was printed on /nonexistent/lp0"), std::string::npos) << run.err;
}

TEST_F(PrintCommand, OnThePdfPrinterTheReportBecomesAPdfOfEveryForm) {
  test::PdfPrinter printer;
  std::string reason;
  if (!test::FindPdfPrinter(printer, reason)) GTEST_SKIP() << reason;
  const std::string token = "report-" + std::to_string(::getpid());
  ASSERT_EQ(Run({"set", "a.dat", "-o", token + ".dat", "qSize=7"}).status, 0);
  const auto text = Run({"print", token + ".dat", "-o", "report.txt"});
  ASSERT_EQ(text.status, 0) << text.err;
  const std::vector<std::string> titles = FormTitles();
  const std::vector<std::string> before = test::ClearPdfs(printer, token);
  const auto run = Run({"print", token + ".dat", "--printer", printer.queue});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string pdf = test::WaitForNewPdf(printer, before, token, std::chrono::seconds(60));
  ASSERT_FALSE(pdf.empty()) << "no PDF came out in " << printer.dir;
  const std::string pdfText = test::PdfText(pdf);
  std::filesystem::remove(pdf);
  // Every line of the report, titles and values, is in the PDF.
  std::vector<std::string> pdfLines;
  for (const std::string& line : Split(pdfText, '\n')) pdfLines.push_back(Squeezed(line));
  int lines = 0;
  for (const std::string& raw : Split(File("report.txt"), '\n')) {
    const std::string line = Squeezed(raw);
    if (line.empty()) continue;
    ++lines;
    EXPECT_NE(std::find(pdfLines.begin(), pdfLines.end(), line), pdfLines.end()) << line;
  }
  EXPECT_GT(lines, 2 * 18) << "titles and more";
  for (const std::string& title : titles) {
    EXPECT_NE(std::find(pdfLines.begin(), pdfLines.end(), title), pdfLines.end()) << title;
  }
  EXPECT_NE(pdfText.find("Call Queue Size"), std::string::npos);
  // Each form begins a page of its own.
  std::vector<std::string> pageTops;
  for (const std::string& page : Split(pdfText, '\f')) {
    for (const std::string& line : Split(page, '\n')) {
      if (!Squeezed(line).empty()) {
        pageTops.push_back(Squeezed(line));
        break;
      }
    }
  }
  for (const std::string& title : titles) {
    EXPECT_NE(std::find(pageTops.begin(), pageTops.end(), title), pageTops.end()) << title;
  }
}

}  // namespace
}  // namespace qpt
