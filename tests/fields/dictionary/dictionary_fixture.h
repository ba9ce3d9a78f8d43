// A freshly built field dictionary, installed as the process's field list.
#pragma once

#include "../field_test_support.h"
#include "fields/dictionary/dictionary.h"

namespace qpt::testing {

class DictionaryTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    BuildDictionary(list);
    SetFields(&list);
  }
  // The item of that identifier; a failure (and a stand-in) when there is none.
  FI_BASE& Item(const char* id) {
    FI_BASE* item = list.FindByIdentifier(id);
    EXPECT_NE(item, nullptr) << id;
    static FI_INTEGER none("none", nullptr, FI_INTEGER::Setup{});
    return item ? *item : none;
  }

  FIELD_LIST list;
};

}  // namespace qpt::testing
