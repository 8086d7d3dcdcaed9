// The configuration image, frame by frame, without a port.
#include <gtest/gtest.h>

#include "link/image.h"
#include "link/transfer_procedure.h"
#include "model/command.h"
#include "model/item.h"
#include "model/node.h"
#include "model/result_codes.h"
#include "tests/support/model_fixture.h"
#include "transport/accepting_transport.h"

namespace jqx {
namespace {

// The tests set up the inherited product, encode it directly or send it through DownloadFrames,
// and compare bytes by position. In the frames written out in full, byte 0 is the type, byte 1 the
// number of data bytes, and the last byte the sum of all bytes before it, modulo 256.
class ImageTest : public test::ModelTest {
 protected:
  // The frames a download of the product sends to an accepting gateway.
  std::vector<Bytes> DownloadFrames(int major = 3, int minor = 1) {
    std::vector<Bytes> sent;
    Link link(std::make_unique<AcceptingTransport>(major, minor, &sent));
    outcome = DownloadOver(product, link);
    return sent;
  }
  // Fills entry k with offset k, length 1 and address 100 + k, so three entries carry addresses
  // 100, 101 and 102. ByteEntry writes through to the command's item, which is why short-lived
  // objects serve here.
  CVelaCommand* Advanced(CVelaNode* node, int number, int entries) {
    CVelaCommand* command = node->AddHartCommand(number);
    command->GetItem(kPosConfigMode)->CurrentVal = "Advanced";
    for (int k = 0; k < entries; ++k) {
      ByteEntry entry(*command->GetItem(kPosFirstByteEntry + k));
      entry.SetInUse(1);
      entry.SetOffset(std::to_string(k));
      entry.SetLength("1");
      entry.SetAddress(std::to_string(100 + k));
    }
    // The count for the whole command is kept on its first entry.
    ByteEntry(*command->GetItem(kPosFirstByteEntry)).SetEnableCount(std::to_string(entries));
    return command;
  }
  // Overwritten by each DownloadFrames call, so check it before starting the next download.
  TransferOutcome outcome;
};

TEST_F(ImageTest, DefaultBlocks) {
  EXPECT_EQ(EncodeFieldbus(fieldbus()),
            (Bytes{0x42, 0x0A, 0x00, 0x05, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x03, 0x01, 0x57}));
  EXPECT_EQ(EncodeHart(hart()),
            (Bytes{0x43, 0x0A, 0x00, 0x00, 0x01, 0x01, 0x00, 0x01, 0x00, 0x03, 0x00, 0x00, 0x53}));
}

TEST_F(ImageTest, BaudCodesBothWays) {
  fieldbus().ModbusList()[0]->CurrentVal = "4800";
  const Bytes frame = EncodeFieldbus(fieldbus());
  EXPECT_EQ(frame[3], 0x0A);
  CProductZP480 other;
  other.Initialise();
  DecodeFieldbus(other.Fieldbus(), frame);
  EXPECT_EQ(other.Fieldbus().ModbusList()[0]->CurrentVal, "4800");
}

TEST_F(ImageTest, DecodedBlocks) {
  Bytes hartFrame = EncodeHart(hart());
  // Byte 10 is the network mode. The checksum is left as it was, so this relies on DecodeHart not
  // rejecting a stale one.
  hartFrame[10] = 1;
  DecodeHart(hart(), hartFrame);
  EXPECT_EQ(hart().GetMode(), kModeMultiDrop);
  EXPECT_EQ(hart().GetItem(kHartNetworkMode)->CurrentVal, "Multi-drop");

  Bytes fieldbusFrame = EncodeFieldbus(fieldbus());
  fieldbusFrame[2] = 7;
  fieldbusFrame[3] = 0;
  DecodeFieldbus(fieldbus(), fieldbusFrame);
  EXPECT_EQ(fieldbus().GetMode(), 7);
  EXPECT_EQ(fieldbus().ModbusList()[0]->CurrentVal, "19200");
}

TEST_F(ImageTest, PointToPointNodeWithTwoBasicCommands) {
  CVelaNode* node = hart().AddNode();
  node->AddHartCommand(1)->GetItem(kPosReceiveBytes)->CurrentVal = "7";
  node->AddHartCommand(2)->GetItem(kPosReceiveAddress)->CurrentVal = "300";
  const std::vector<Bytes> frames = DownloadFrames();
  ASSERT_EQ(frames.size(), 7u);  // control, identify, two blocks, two records, control
  EXPECT_EQ(frames[3][11], 2);   // records announced in the HART block
  // The bytes before the last add up to 0x11A, of which the checksum keeps 0x1A; byte 9 is the
  // receive length set above.
  EXPECT_EQ(frames[4], (Bytes{0x44, 0x0B, 0, 0, 0, 1, 0, 0, 0, 7, 0x0B, 0xB8, 0, 0x1A}));
  EXPECT_EQ(frames[5][3], 1);  // sequence number
  EXPECT_EQ(frames[5][7] * 256 + frames[5][8], 300);
  EXPECT_EQ(outcome.messages.back(), "Downloading the configuration is successful.");
}

TEST_F(ImageTest, TwoAdvancedCommandsAndTheirArea) {
  CVelaNode* node = hart().AddNode();
  Advanced(node, 3, 3);
  Advanced(node, 9, 2);
  const std::vector<Bytes> frames = DownloadFrames();
  ASSERT_EQ(frames.size(), 10u);  // control, identify, blocks, identify, records, area, control
  EXPECT_EQ(frames[4], (Bytes{0x01, 0x00, 0x01}));  // the node reads the firmware first
  EXPECT_EQ(frames[5][13], 1);
  // Where the command's block starts in the area: four leading bytes put the first at 4. It takes
  // one count byte and three entries of four bytes, 13 in all, so the second starts at 17, or
  // 0x11.
  EXPECT_EQ(frames[5][14] * 256 + frames[5][15], 4);
  EXPECT_EQ(frames[6][14] * 256 + frames[6][15], 0x11);
  const Bytes& first = frames[7];
  EXPECT_EQ(first[1], 17 + 4);
  EXPECT_EQ(first[3] * 256 + first[4], 0);
  EXPECT_EQ(first[5], 17);
  EXPECT_EQ(Bytes(first.begin() + 6, first.begin() + 11), (Bytes{0, 0, 0, 0x16, 3}));
  // Entry 0: flag 0x80 with offset 0, then length 1, then address 100 with the low byte first,
  // unlike the two-byte values in the records.
  EXPECT_EQ(Bytes(first.begin() + 11, first.begin() + 15), (Bytes{0x80, 1, 100, 0}));
  const Bytes& second = frames[8];
  EXPECT_EQ(second[3] * 256 + second[4], 17);
  EXPECT_EQ(second[5], 9);
  EXPECT_EQ(second[6], 2);
}

TEST_F(ImageTest, ByteEntryBothWays) {
  CVelaCommand* command = hart().AddNode()->AddHartCommand(3);
  ByteEntry entry(*command->GetItem(kPosFirstByteEntry));
  entry.SetSwap(1);
  entry.SetOffset("5");
  entry.SetLength("2");
  entry.SetAddress("300");
  entry.SetEnableCount("1");
  // 0xC5 is 0x80 plus 0x40 for the swap plus offset 5; 300 is 0x012C, stored low byte first. The
  // 0x80 appears although SetInUse is not called here.
  EXPECT_EQ(EncodeByteEntries(*command), (Bytes{0xC5, 0x02, 0x2C, 0x01}));
  const auto entries = DecodeByteEntries({0xC5, 0x02, 0x2C, 0x01}, 1);
  ASSERT_EQ(entries.size(), 1u);
  UploadedCommandEx record;
  record.advanced = true;
  record.entries = entries;
  hart().AddUploadedCommandEx(record);
  // The uploaded record joins the existing node 0 behind command 3, hence index 1.
  const ByteEntry back(*hart().GetP2PNode(0)->GetCommand(1)->GetItem(kPosFirstByteEntry));
  EXPECT_EQ(back.Swap(), 1);
  EXPECT_EQ(back.Offset(), "5");
  EXPECT_EQ(back.Length(), "2");
  EXPECT_EQ(back.Address(), "300");
  EXPECT_EQ(back.InUse(), 1);
}

TEST_F(ImageTest, FirmwareRefusal) {
  Advanced(hart().AddNode(), 3, 1);
  const std::vector<Bytes> frames = DownloadFrames(2, 0);
  EXPECT_EQ(outcome.status, TransferStatus::kRefused);
  // A firmware refusal is told by status and messages; result stays kResultOk, so it cannot be
  // used alone to detect one.
  EXPECT_EQ(outcome.result, kResultOk);
  EXPECT_EQ(outcome.messages,
            (std::vector<std::string>{
                "The current firmware version does not support the \"Advanced\" configuration, "
                "please change!",
                "Download Error"}));
  for (const Bytes& frame : frames) EXPECT_NE(frame[0], 0x44);  // no command record
  // The download is closed even after this refusal, with a control frame of value 0.
  EXPECT_EQ(frames.back(), (Bytes{0x4F, 0x01, 0x00, 0x50}));
}

TEST_F(ImageTest, ConfigurationsBeyondTheImageAreRefusedBeforeSending) {
  hart().SetMode(kModeMultiDrop);
  for (int n = 0; n < 15; ++n) {
    CVelaNode* node = hart().AddNode();
    for (int c = 0; c < 9; ++c) Advanced(node, c, 1);
  }
  // 15 nodes with 9 commands each make 135, over the limit of 128. The check runs before the first
  // frame, so nothing is sent.
  EXPECT_TRUE(DownloadFrames().empty());
  EXPECT_EQ(outcome.status, TransferStatus::kNotStarted);
  EXPECT_EQ(outcome.messages,
            std::vector<std::string>{
                "The configuration has 135 commands in advanced mode; the gateway takes at most "
                "128."});

  // Drops the 135 commands, which would otherwise still exceed the first limit.
  product.ResetToDefault();
  CVelaCommand* command = Advanced(hart().AddNode(), 3, 25);
  // Only the stored count is raised to 41; 25 entries are filled, so the check goes by the count.
  ByteEntry(*command->GetItem(kPosFirstByteEntry)).SetEnableCount("41");
  EXPECT_TRUE(DownloadFrames().empty());
  EXPECT_EQ(outcome.messages,
            std::vector<std::string>{
                "Node(0) Command ID3 has 41 byte entries; the gateway takes at most 40."});
}

TEST_F(ImageTest, Baud300RefusedOnFirmware30Only) {
  fieldbus().ModbusList()[0]->CurrentVal = "300";
  // This refusal comes right after identification, so neither the blocks nor a closing control
  // frame follow.
  EXPECT_EQ(DownloadFrames(3, 0).size(), 2u);  // control and identify only
  EXPECT_EQ(outcome.status, TransferStatus::kRefused);
  EXPECT_EQ(outcome.messages.back(), "下载失败，当前版本设备不支持300通讯波特率！");
  EXPECT_GT(DownloadFrames(3, 1).size(), 2u);
  EXPECT_EQ(outcome.status, TransferStatus::kCompleted);
  EXPECT_EQ(outcome.messages.back(), "Downloading the configuration is successful.");
}

// A HART network mode without nodes to poll (from a file or an upload) still
// closes the download.
TEST_F(ImageTest, OtherNetworkModeClosesTheDownload) {
  hart().AddNode()->AddHartCommand(3);
  // A value that is neither point-to-point nor multi-drop, so the node added above yields no
  // record frames.
  hart().SetMode(kModeMultiDrop + 1);
  const std::vector<Bytes> frames = DownloadFrames();
  ASSERT_EQ(frames.size(), 5u);  // control, identify, the two blocks, control
  EXPECT_EQ(frames.front(), (Bytes{0x4F, 0x01, 0x01, 0x51}));
  EXPECT_EQ(frames.back(), (Bytes{0x4F, 0x01, 0x00, 0x50}));
  EXPECT_EQ(outcome.status, TransferStatus::kCompleted);
  EXPECT_EQ(outcome.messages.back(), "Downloading the configuration is successful.");
}

}  // namespace
}  // namespace jqx
