#include "utility/print_report.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "forms/edit_form.h"
#include "forms/edit_forms.h"
#include "forms/headless_forms.h"
#include "utility/form_print.h"

namespace qpt {

namespace {

// Takes a print file's bytes and deletes it.
std::string TakeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  ::unlink(path.c_str());
  return bytes.str();
}

}  // namespace

FORMS_REPORT MakeFormsReport(std::span<const EditForm* const> forms,
                             const EditFormMaker& makeForm) {
  HEADLESS_FORMS screen;
  FORMS_REPORT report;
  for (const EditForm* entry : forms) {
    std::string file;
    const bool made = VisitEditForm(
                          screen.WindowManager(), *entry,
                          [&file](EDIT_FORM& form) {
                            file = MakePrintFile(form);
                            return 0;
                          },
                          makeForm) == 0;
    if (!made) {
      report.notMade = true;
      continue;
    }
    if (file.empty()) {
      report.noFile = true;
      break;
    }
    if (!report.printed.empty()) report.text += '\f';
    report.text += TakeFile(file);
    report.printed.push_back(entry);
  }
  return report;
}

}  // namespace qpt
