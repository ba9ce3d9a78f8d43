// Acquisition data: area and zone authorisations need a field length, and
// every code is bounded by what its field length (or network type) holds.
#include <vector>

#include "fields/field_editor.h"
#include "rules/unit/acquisition_rules.h"
#include "unit_test_support.h"

namespace qpt::test {
namespace {

class Acquisition : public UnitRules {
 protected:
  void SetUp() override {
    UnitRules::SetUp();
    SetRows("acqAuthrn", 2);
    SetRows("nddPrefData", 2);
  }
  void Network(std::string_view type, std::int32_t area, std::int32_t zone) {
    SetChoice("ntType", type);
    SetStored("areaFldLen", area);
    SetStored("zoneFldLen", zone);
  }
};

TEST_F(Acquisition, AreaOrZoneTypeNeedsItsFieldLength) {
  struct Case {
    std::int32_t area, zone;
    UnitCommit commit;
  };
  const std::vector<Case> cases = {
      {0, 3, {"acqAuthrn_type", "Area", kAreaNotValidMessage, 1}},
      {7, 0, {"acqAuthrn_type", "Zone", kZoneNotValidMessage, 1}},
      {0, 0, {"acqAuthrn_type", "Full", {}, 1}},
      {7, 0, {"acqAuthrn_type", "Area", {}, 1}},
      {0, 3, {"acqAuthrn_type", "Zone", {}, 0}},
  };
  for (const Case& c : cases) {
    Network("National", c.area, c.zone);
    ExpectCommit(c.commit);
  }
}

// Pressing the button steps to the next choice; a refused step leaves the
// previous choice on the button.
TEST_F(Acquisition, PressingTheButtonOntoAreaWithoutFieldLengthKeepsFull) {
  Network("National", 0, 3);
  FI_BUTT& type = *Item("acqAuthrn_type").AsButt();
  HeadlessEditor button{"Full"};
  EXPECT_EQ(ButtonEditProtocol(type, 0, button, L_SELECT), S_ERROR);
  EXPECT_EQ(type.GetEnumString(0), "Full");
  EXPECT_EQ(button.Text(), "Full");
  EXPECT_EQ(Message(), kAreaNotValidMessage);
}

TEST_F(Acquisition, CodeBoundedByTypeAndNetwork) {
  struct Case {
    std::string_view network;
    std::int32_t area, zone;
    std::string_view type;
    UnitCommit commit;
  };
  const std::vector<Case> cases = {
      {"National", 7, 3, "Zone", {"acqAuthrn_code", "7", {}, 1}},
      {"National", 7, 3, "Zone",
       {"acqAuthrn_code", "8", "ERROR! Out of bounds - 8 is greater than 7", 1}},
      {"National", 7, 3, "Area", {"acqAuthrn_code", "127", {}, 1}},
      {"National", 7, 3, "Area",
       {"acqAuthrn_code", "128", "ERROR! Out of bounds - 128 is greater than 127", 1}},
      {"National", 7, 3, "Full", {"acqAuthrn_code", "511", {}, 1}},
      {"National", 7, 3, "Full",
       {"acqAuthrn_code", "512", "ERROR! Out of bounds - 512 is greater than 511", 1}},
      {"Regional", 7, 3, "Full", {"acqAuthrn_code", "15", {}, 1}},
      {"Regional", 7, 3, "Full",
       {"acqAuthrn_code", "16", "ERROR! Out of bounds - 16 is greater than 15", 1}},
      {"National", 7, 3, "Full",
       {"acqAuthrn_code", "-1", "ERROR! Out of bounds - -1 is less than 0", 1}},
  };
  for (const Case& c : cases) {
    Network(c.network, c.area, c.zone);
    SetChoice("acqAuthrn_type", "Full", 0);  // the other row must not count
    SetChoice("acqAuthrn_type", c.type, c.commit.row);
    ExpectCommit(c.commit);
  }
}

TEST_F(Acquisition, PreferenceDataAndHomeZone) {
  struct Case {
    std::string_view network;
    std::int32_t fieldLength;  // of row 1
    UnitCommit commit;
  };
  const std::vector<Case> cases = {
      {"National", 4, {"nddPrefData_fldLen", "9", {}, 0}},
      {"Regional", 4, {"nddPrefData_fldLen", "5", "ERROR! Out of bounds - 5 is greater than 4", 0}},
      {"Regional", 4, {"nddPrefData_fldLen", "4", {}, 0}},
      {"National", 4, {"nddPrefData_fldLen", "0", "ERROR! Out of bounds - 0 is less than 1", 0}},
      {"National", 4, {"nddPrefData_value", "15", {}, 1}},
      {"National", 4,
       {"nddPrefData_value", "16", "ERROR! Out of bounds - 16 is greater than 15", 1}},
      {"National", 9, {"nddPrefData_value", "511", {}, 1}},
      {"National", 3, {"homeZone", "7"}},
      {"National", 3, {"homeZone", "8", "ERROR! Out of bounds - 8 is greater than 7"}},
  };
  for (const Case& c : cases) {
    Network(c.network, 7, 3);
    SetStored("nddPrefData_fldLen", 1, 0);
    SetStored("nddPrefData_fldLen", c.fieldLength, 1);
    ExpectCommit(c.commit);
  }
}

}  // namespace
}  // namespace qpt::test
