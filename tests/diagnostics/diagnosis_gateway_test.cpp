// Diagnosis and command IO data against the simulated gateway over a
// pseudo-terminal.
#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "catalogue/lookup_libraries.h"
#include "catalogue/program_files.h"
#include "diagnostics/bus_diagnosis.h"
#include "diagnostics/command_io.h"
#include "link/protocol.h"
#include "link/transfer_procedure.h"
#include "model/command.h"
#include "model/node.h"
#include "model/result_codes.h"
#include "sim/gateway_server.h"
#include "tests/support/model_fixture.h"

namespace jqx {
namespace {

// Gives each test a running simulated gateway that already holds a configuration, the same
// configuration read back from it, and an open link. Download, upload and opening the link must
// stay in this order, since the upload returns what the download stored.
class DiagnosisGatewayTest : public test::ModelTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because product and hart() are used below.
    ModelTest::SetUp();
    std::string error;
    ASSERT_TRUE(gateway.Start(&error)) << error;
    ASSERT_TRUE(libraries.Load(&error)) << error;
    ASSERT_EQ(LoadCatalogueFrom(ExecutableFolder() + "/" + kCatalogueFileName, catalogue), nullptr);
    hart().SelectItemChoice(kHartNetworkMode, 1);
    hart().SetMode(kModeMultiDrop);
    CVelaNode* node = hart().AddNode();
    // Command 13 is here to read back the tag, descriptor and date that command 18 writes.
    for (int number : {1, 13, 18}) node->AddHartCommand(number);
    ASSERT_EQ(RunDownload(product, gateway.DevicePath()).result, kResultOk);
    // The diagnosis works on the configuration read back from the gateway.
    TransferOutcome up = RunUpload(gateway.DevicePath());
    ASSERT_NE(up.uploaded, nullptr);
    // The outcome is a local variable, so the product is moved into the fixture to outlive SetUp.
    // Node() and the commands found through it point into this product.
    uploaded = std::move(up.uploaded);
    ASSERT_EQ(OpenPort(link, gateway.DevicePath()), kResultOk);
  }
  const CVelaNode& Node() { return *uploaded->Hartbus().MultiNodes().at(0); }
  // Returns the first row with this name. The marker for an absent row keeps it apart from a row
  // whose text is empty.
  std::string Value(const CommandData& data, const std::string& item) {
    for (const ListRow& row : data.rows) {
      if (row.item == item) return row.value;
    }
    return "(missing)";
  }

  sim::SimulatedGateway gateway;
  LookupLibraries libraries;
  HartCatalogue catalogue;
  std::unique_ptr<CProductZP480> uploaded;
  // Members are destroyed in reverse order, so the link goes before the gateway it talks to.
  Link link;
};

TEST_F(DiagnosisGatewayTest, BusAndCommandStates) {
  const DiagnosisResult bus = ReadChannelState(link);
  ASSERT_TRUE(bus.ok) << bus.message;
  EXPECT_EQ(bus.rows.size(), 4u);
  const DiagnosisResult states = ReadCommandStates(link, Node());
  ASSERT_TRUE(states.ok) << states.message;
  ASSERT_EQ(states.rows.size(), 3u);
  // Rows follow the order in which the commands were added: 1, 13, 18.
  EXPECT_EQ(states.rows[1].item, "Command ID13");
  EXPECT_EQ(states.rows[1].value, "Response correct");
  EXPECT_FALSE(states.anyFailed);
  const DiagnosisResult reset = ResetBus(link);
  ASSERT_TRUE(reset.ok);
  // One request may already be counted again by the time the state is read.
  EXPECT_LE(std::stoi(reset.rows[1].value), 1);  // counted again from 0
}

TEST_F(DiagnosisGatewayTest, PrimaryVariableOfASimulatedDevice) {
  const CVelaCommand& command = *Node().FindCommand(1);
  const CommandData data =
      DecodeCommandRecord(1, ReadCommandRecord(link, 1, command.CommandIndex()),
                          SelectionFor(command), catalogue, libraries);
  EXPECT_EQ(Value(data, "Communication_Status"), "NoErr");
  EXPECT_EQ(Value(data, "Primary Variable Units Code"), "Degrees Celsius");
  const float pv = std::stof(Value(data, "Primary Variable"));
  // The test accepts a range because it relies on no exact value from the simulated device.
  EXPECT_GT(pv, 15.0f);
  EXPECT_LT(pv, 30.0f);
}

TEST_F(DiagnosisGatewayTest, WrittenTagIsReadBack) {
  const int index = Node().FindCommand(18)->CommandIndex();
  CommandIoData device(18, index);
  // Read index -1 sends nothing and gives five rows to type into: two for the status, then tag,
  // descriptor and date. All three are typed below, since a field that is neither typed nor read
  // stops the write.
  device.Show(DecodeCommandRecord(18, ReadCommandRecord(link, 18, -1), {}, catalogue, libraries));
  ASSERT_EQ(device.Data().rows.size(), 5u);
  EXPECT_TRUE(device.CommitEdit(2, "pt-101").ok);
  EXPECT_TRUE(device.CommitEdit(3, "boiler feed").ok);
  EXPECT_TRUE(device.CommitEdit(4, "16-12-2026").ok);
  std::vector<std::string> messages;
  const Bytes frame = device.DeviceWrite(messages);
  // The write must be acknowledged before command 13 reads the values back through its own index.
  ASSERT_EQ(SendAcked(link, frame), kResultOk);
  const CommandData data =
      DecodeCommandRecord(13, ReadCommandRecord(link, 13, Node().FindCommand(13)->CommandIndex()),
                          {}, catalogue, libraries);
  // The six characters of the tag are filled to eight with blanks. The eleven of the descriptor
  // become twelve, and its last group of four stays question marks.
  EXPECT_EQ(Value(data, "Tag"), "PT-101  ");
  EXPECT_EQ(Value(data, "Descriptor"), "BOILER FEED ????");
  EXPECT_EQ(Value(data, "Date/day-month-year(xx-xx-xxxx)"), "16-12-2026");
}

}  // namespace
}  // namespace jqx
