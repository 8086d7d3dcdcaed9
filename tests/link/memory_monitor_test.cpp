/*
 * Checks the two memory grids, the monitor that refreshes them in turn, and block transfers over a
 * link. The grid and monitor tests feed hand-built reply frames, so they need no port; the last
 * test runs against a simulated gateway. Reply bytes enter through PlaceReply or Placed, are read
 * back cell by cell, and leave as a send block or as saved text. A row is 16 bytes: column 0
 * stands for the address and the data starts at column 1. Input rows count from address 0, output
 * rows from 3000.
 */
#include <gtest/gtest.h>

#include "link/link_session.h"
#include "link/memory_grid.h"
#include "link/memory_monitor.h"
#include "link/protocol.h"
#include "link/transfer_procedure.h"
#include "model/command.h"
#include "model/item.h"
#include "model/node.h"
#include "model/result_codes.h"
#include "sim/gateway_server.h"
#include "tests/support/model_fixture.h"

namespace jqx {
namespace {

using Area = MemoryGrid::Area;

// A read-memory reply for address with the given data bytes.
Bytes ReadReply(int address, const Bytes& data) {
  // The address goes high byte first: 3000 becomes 0x0B, 0xB8.
  Bytes payload = {static_cast<std::uint8_t>(address >> 8),
                   static_cast<std::uint8_t>(address & 0xFF)};
  payload.insert(payload.end(), data.begin(), data.end());
  return MakeFrame(kFrameReadMemory, payload);
}

// Bytes 0, 1, 2 and so on, so a cell's value tells which data byte landed there.
Bytes Counting(int count) {
  Bytes data(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) data[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  return data;
}

TEST(MemoryGrid, RequestAndPlacement) {
  MemoryGrid input(Area::kInput);
  // Row 10 starts at address 10 * 16 = 160 (0xA0) and 0x40 asks for 64 bytes, four rows. The last
  // byte is the sum of the others, 0xEC.
  EXPECT_EQ(input.ReadRequest(10), (Bytes{0x08, 0x04, 0x00, 0x00, 0xA0, 0x40, 0xEC}));
  EXPECT_EQ(input.RowLabel(10), "0160");
  ASSERT_TRUE(input.PlaceReply(ReadReply(160, Counting(64))));
  // The 64 bytes fill rows 10 to 13, so the last one, 0x3F, sits in row 13, column 16, and row 14
  // stays empty.
  EXPECT_EQ(input.Cell(10, 1), "00");
  EXPECT_EQ(input.Cell(13, 16), "3F");
  EXPECT_EQ(input.Cell(14, 1), "");
  // An announced length above 90 is cut to 90 bytes, checked by the byte
  // after the 90th.
  Bytes longReply = {0x08, 0x66, 0x00, 0x00};
  // The announced 0x66 is 102: two address bytes and 100 data bytes. With only 90 of them taken,
  // the checksum is looked for right behind the 90th.
  const Bytes ninety = Counting(90);
  longReply.insert(longReply.end(), ninety.begin(), ninety.end());
  longReply.push_back(Sum8(longReply));
  // Ten filler bytes bring the frame to its announced size of 3 + 102 = 105 bytes.
  longReply.resize(longReply.size() + 10, 0xEE);
  ASSERT_TRUE(input.PlaceReply(longReply));
  // Data byte 89 (0x59) falls in row 89 / 16 = 5, column 89 - 80 + 1 = 10; the next cell shows
  // that neither checksum nor filler was placed.
  EXPECT_EQ(input.Cell(5, 10), "59");
  EXPECT_EQ(input.Cell(5, 11), "");
  // An address before the base places the data at row 0.
  MemoryGrid output(Area::kOutput);
  ASSERT_TRUE(output.PlaceReply(ReadReply(3000 - 16, {0xAB})));
  EXPECT_EQ(output.Cell(0, 1), "AB");
  // Wrong type or checksum: refused, nothing placed.
  Bytes bad = ReadReply(0, Counting(64));
  bad.back() ^= 1;
  EXPECT_FALSE(input.PlaceReply(bad));
  EXPECT_FALSE(input.PlaceReply({}));
  EXPECT_FALSE(input.PlaceReply(MakeFrame(0x07, {0, 0})));
}

TEST(MemoryGrid, OutputLimitsEditsAndSendBlock) {
  MemoryGrid output(Area::kOutput);
  // 3944 is row (3944 - 3000) / 16 = 59, so the reply runs past address 3999, the last of the
  // output memory, and only 56 of its 64 bytes have a cell.
  ASSERT_TRUE(output.PlaceReply(ReadReply(3944, Counting(64))));
  EXPECT_EQ(output.Cell(62, 8), "37");
  EXPECT_EQ(output.Cell(62, 9), "");  // address 4000: beyond the output memory
  EXPECT_TRUE(output.Shaded(62, 9));
  EXPECT_FALSE(output.Editable(62, 9));
  EXPECT_FALSE(output.Editable(3, 0));
  EXPECT_TRUE(output.CommitEdit(0, 1, "7f"));
  EXPECT_EQ(output.Cell(0, 1), "7F");
  EXPECT_EQ(output.CellDescription(0, 1), "3000 0: 7F");
  EXPECT_EQ(output.CellDescription(1, 0), "3016");
  // An edit needs two hex digits; a refused one leaves the cell as it was.
  EXPECT_FALSE(output.CommitEdit(0, 1, "7"));
  EXPECT_FALSE(output.CommitEdit(0, 1, "GG"));
  EXPECT_EQ(output.Cell(0, 1), "7F");
  // A block is cut at the end of the output memory: 4000 - 3944 = 56 bytes instead of 64.
  const MemoryGrid::Block block = output.SendBlock(59);
  EXPECT_EQ(block.address, 3944);
  EXPECT_EQ(block.data.size(), 56u);
  EXPECT_EQ(output.SendBlock(0).data.size(), 64u);
  EXPECT_EQ(output.SendBlock(0).data[0], 0x7F);
  EXPECT_EQ(output.SendBlock(0).data[1], 0x00);  // empty cells send 0
}

TEST(MemoryGrid, DataFiles) {
  MemoryGrid output(Area::kOutput);
  ASSERT_TRUE(output.PlaceReply(ReadReply(3000, Counting(20))));
  const std::string saved = output.SaveText();
  // 63 rows give 62 line ends, because the last row has none.
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 62);
  EXPECT_EQ(saved.substr(0, 9), "00 01 02 ");
  // Cells that hold nothing are saved as NO and must come back empty, which the comparison below
  // covers.
  EXPECT_NE(saved.find("12 13 NO NO"), std::string::npos);
  MemoryGrid loaded(Area::kOutput);
  loaded.LoadText(saved);
  for (int row = 0; row < 63; ++row) {
    for (int column = 1; column <= 16; ++column) {
      EXPECT_EQ(loaded.Cell(row, column), output.Cell(row, column));
    }
  }
  // More lines and fields than the grid, and garbage: all stays inside.
  std::string garbled;
  for (int line = 0; line < 200; ++line) garbled += std::string(40, 'x') + " " + "AB " + "\n";
  garbled += std::string(100000, ' ');
  loaded.LoadText(garbled);
  // Loading keeps a field's text as it stands, even when it is not a hex byte.
  EXPECT_EQ(loaded.Cell(62, 1), std::string(40, 'x'));
  EXPECT_EQ(loaded.Cell(62, 9), "");
  // The explicit length of 4 keeps the leading NUL in the string; without it the text would end
  // there.
  loaded.LoadText(std::string("\0\n \n", 4));
  EXPECT_EQ(loaded.SendBlock(0).data.size(), 64u);
}

// The grids take turns tick by tick; a paused grid's turn reads nothing,
// and a read under way when it paused is dropped, not placed.
TEST(MemoryMonitor, TurnsPausesAndReplies) {
  MemoryMonitor monitor;
  // The arguments are the first rows to read, input then output; each tick uses the one whose turn
  // it is.
  const auto first = monitor.Tick(10, 2);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->area, Area::kInput);
  EXPECT_EQ(first->request, monitor.Grid(Area::kInput).ReadRequest(10));
  const auto second = monitor.Tick(10, 2);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->area, Area::kOutput);
  EXPECT_EQ(second->request, monitor.Grid(Area::kOutput).ReadRequest(2));
  monitor.ToggleRefresh(Area::kOutput);
  EXPECT_EQ(monitor.Tick(10, 2)->area, Area::kInput);
  // The paused output grid still uses up its turn, so the input grid is not read twice in a row.
  EXPECT_FALSE(monitor.Tick(10, 2));

  const Bytes outputReply = ReadReply(3000, Counting(64));
  // The same good reply is offered twice, paused and then refreshing, so only the pause can
  // explain the different outcomes.
  EXPECT_EQ(monitor.Placed(Area::kOutput, true, outputReply), MemoryMonitor::Outcome::kDropped);
  EXPECT_EQ(monitor.Grid(Area::kOutput).Cell(0, 2), "");
  monitor.ToggleRefresh(Area::kOutput);
  EXPECT_EQ(monitor.Placed(Area::kOutput, true, outputReply), MemoryMonitor::Outcome::kShown);
  EXPECT_EQ(monitor.Grid(Area::kOutput).Cell(0, 2), "01");
  // A failed exchange fails even for a paused grid; a garbled reply too.
  monitor.ToggleRefresh(Area::kInput);
  EXPECT_EQ(monitor.Placed(Area::kInput, false, {}), MemoryMonitor::Outcome::kFailed);
  Bytes garbled = ReadReply(0, Counting(64));
  garbled.back() ^= 1;
  EXPECT_EQ(monitor.Placed(Area::kOutput, true, garbled), MemoryMonitor::Outcome::kFailed);

  // Restarting resumes the input grid paused above and empties the output grid.
  monitor.Restart();
  EXPECT_TRUE(monitor.Refreshing(Area::kInput));
  EXPECT_EQ(monitor.Grid(Area::kOutput).Cell(0, 2), "");
  EXPECT_EQ(monitor.Tick(0, 0)->area, Area::kInput);
}

// Typing into or loading the output grid pauses its refresh until a send.
TEST(MemoryMonitor, EditsAndLoadsWaitForSend) {
  MemoryMonitor monitor;
  // A refused edit must not pause the refresh, or the grid would stand still with nothing to send.
  EXPECT_FALSE(monitor.BeginEdit(62, 9));  // shaded
  EXPECT_TRUE(monitor.Refreshing(Area::kOutput));
  ASSERT_TRUE(monitor.BeginEdit(0, 1));
  EXPECT_FALSE(monitor.Refreshing(Area::kOutput));
  EXPECT_TRUE(monitor.CommitEdit(0, 1, "7f"));
  EXPECT_EQ(monitor.Placed(Area::kOutput, true, ReadReply(3000, Counting(64))),
            MemoryMonitor::Outcome::kDropped);
  // The typed byte survives because the reply that came in meanwhile was dropped; its first byte
  // was 0.
  EXPECT_EQ(monitor.SendBlock(0).data.front(), 0x7F);
  monitor.Sent();
  EXPECT_TRUE(monitor.Refreshing(Area::kOutput));

  // Stray carriage returns before the line end must not become part of a cell.
  monitor.Load("AA \r\r\n");
  EXPECT_FALSE(monitor.Refreshing(Area::kOutput));
  EXPECT_EQ(monitor.Grid(Area::kOutput).Cell(0, 1), "AA");
  EXPECT_TRUE(monitor.Refreshing(Area::kInput));
}

TEST(MemoryGrid, AgainstTheSimulatedGateway) {
  sim::SimulatedGateway gateway;
  std::string error;
  ASSERT_TRUE(gateway.Start(&error)) << error;
  // A configuration whose command 1 lands at input address 16.
  CProductZP480 product;
  product.Initialise();
  CVelaCommand* command = product.Hartbus().AddNode()->AddHartCommand(1);
  // Address 16 is the start of input row 1, and 7 bytes are two status bytes, the unit code and a
  // four-byte float.
  command->GetItem(kPosReceiveAddress)->CurrentVal = "16";
  command->GetItem(kPosReceiveBytes)->CurrentVal = "7";
  ASSERT_EQ(RunDownload(product, gateway.DevicePath()).result, kResultOk);

  Link link;
  ASSERT_EQ(OpenPort(link, gateway.DevicePath()), kResultOk);
  MemoryGrid output(Area::kOutput);
  // Only row 1 is filled; the other three rows of the block go out as zeros, which is why row 2
  // reads back 00 below.
  for (int column = 1; column <= 16; ++column) output.CommitEdit(1, column, "5A");
  std::string message;
  ASSERT_EQ(SendMemoryBlock(link, output.SendBlock(1), &message), kResultOk);
  EXPECT_EQ(message, "Success to write the memory:3016~3079");
  MemoryGrid readBack(Area::kOutput);
  ASSERT_EQ(RefreshMemory(link, readBack, 1, &message), kResultOk);
  EXPECT_EQ(readBack.Cell(1, 16), "5A");
  EXPECT_EQ(readBack.Cell(2, 1), "00");

  MemoryGrid input(Area::kInput);
  ASSERT_EQ(RefreshMemory(link, input, 1, &message), kResultOk);
  EXPECT_EQ(input.Cell(1, 1), "00");  // response code
  EXPECT_EQ(input.Cell(1, 3), "20");  // unit code 32, degrees Celsius
  EXPECT_EQ(input.Cell(1, 4), "41");  // a float around 21

  // As the window runs it: the request is built here, exchanged on the
  // session's worker, and the reply placed here again.
  link.Close();
  LinkSession session;
  const Bytes request = readBack.ReadRequest(1);
  Bytes reply;
  // Stays at -1 unless the posted job runs, so a job that was skipped cannot pass for a success.
  int code = -1;
  session.Post([&](Link& worker) {
    code = OpenPort(worker, gateway.DevicePath());
    if (code == kResultOk) code = ReadMemoryReply(worker, request, reply, &message);
    worker.Close();
  });
  // The job writes reply, code and message by reference on the worker, so they may be read only
  // after this wait.
  session.WaitUntilIdle();
  ASSERT_EQ(code, kResultOk) << message;
  MemoryGrid placed(Area::kOutput);
  ASSERT_TRUE(placed.PlaceReply(reply));
  EXPECT_EQ(placed.Cell(1, 16), "5A");
  // Opened while the gateway still runs, so the failures below come from the exchanges and not
  // from opening the port.
  ASSERT_EQ(OpenPort(link, gateway.DevicePath()), kResultOk);

  gateway.Stop();
  EXPECT_NE(RefreshMemory(link, input, 0, &message), 0);
  EXPECT_FALSE(message.empty());
  EXPECT_NE(SendMemoryBlock(link, output.SendBlock(0), &message), 0);
  EXPECT_EQ(message, "Download failed");
}

}  // namespace
}  // namespace jqx
