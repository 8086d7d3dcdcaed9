#include "link/image_transfer.h"

#include "link/image.h"
#include "link/protocol.h"
#include "model/command.h"
#include "model/decimal.h"
#include "model/item.h"
#include "model/node.h"
#include "model/product.h"
#include "model/result_codes.h"

namespace jqx {
namespace {

constexpr int kFirmwareRefusedCode = kResultCheckError;

// Counts records for the progress report.
class Progress {
 public:
  Progress(const TransferEvents& events, int total) : events_(events), total_(total) {}
  void Step() {
    ++done_;
    if (events_.progress) events_.progress(done_, total_);
  }
  void SetTotal(int total) { total_ = total; }

 private:
  const TransferEvents& events_;
  int done_ = 0;
  int total_;
};

// Collected while the command records go out: each advanced command's entry
// bytes, in download order, and where the next block starts.
struct AreaCollector {
  std::vector<Bytes> blocks;
  int nextBlockAddress = kFirstBlockAddress;
};

int DownloadCommand(const CVelaCommand& command, int nodeAddress, int& sequence,
                    AreaCollector& area, Link& link) {
  if (!command.IsAdvanced()) {
    const int code = SendAcked(link, EncodeBasicRecord(command, sequence, nodeAddress));
    if (code == kResultOk) ++sequence;
    return code;
  }
  Bytes entries = EncodeByteEntries(command);
  const int blockAddress = area.nextBlockAddress;
  area.nextBlockAddress += static_cast<int>(entries.size()) + 1;
  area.blocks.push_back(std::move(entries));
  return SendAcked(link, EncodeAdvancedRecord(command, sequence++, nodeAddress, blockAddress));
}

int DownloadNode(const CVelaNode& node, int& sequence, AreaCollector& area, Link& link,
                 DownloadState& state, const TransferEvents& events, Progress& progress) {
  bool advanced = false;
  for (const CVelaCommand* command : node.Commands()) advanced = advanced || command->IsAdvanced();
  if (advanced) {
    IdentifyReply reply;
    Identify(link, reply);
    state.firmwareMajor = reply.major;
    state.firmwareMinor = reply.minor;
    if (reply.major < 2 || (reply.major == 2 && reply.minor == 0)) {
      if (events.message) events.message(kFirmwareRefusal);
      state.refused = true;
      return kFirmwareRefusedCode;
    }
  }
  for (const CVelaCommand* command : node.Commands()) {
    if (const int code = DownloadCommand(*command, node.Identifier(), sequence, area, link);
        code != kResultOk) {
      return code;
    }
    progress.Step();
  }
  return kResultOk;
}

int DownloadArea(const AreaCollector& area, Link& link, const DownloadState& state,
                 Progress& progress) {
  if (state.firmwareMajor < 2 || area.blocks.empty()) return kResultOk;
  for (const AreaBlock& block : AdvancedArea(area.blocks)) {
    const int code = WriteMemoryChunked(link, kFrameWriteAdvanced, ChunkLayout::kWithCount,
                                        block.address, block.data);
    if (code != kResultOk) return code;
    progress.Step();
  }
  return kResultOk;
}

// The nodes of the current list, then the advanced byte area.
int DownloadNodes(const CHartbus& bus, Link& link, DownloadState& state,
                  const TransferEvents& events, Progress& progress) {
  int sequence = 0;
  AreaCollector area;
  for (const CVelaNode* node : bus.CurrentNodes()) {
    const int code = DownloadNode(*node, sequence, area, link, state, events, progress);
    // A refused node is reported through the refusal flag; multi-drop
    // stops there. Any other failure ends the download.
    if (code == kFirmwareRefusedCode && state.refused) {
      if (bus.GetMode() == kModeMultiDrop) break;
      continue;
    }
    if (code != kResultOk) return code;
  }
  return DownloadArea(area, link, state, progress);
}

int DownloadHart(const CHartbus& bus, Link& link, DownloadState& state,
                 const TransferEvents& events, Progress& progress) {
  if (const int code = SendAcked(link, EncodeHart(bus)); code != kResultOk) return code;
  progress.Step();
  state.refused = false;
  // A network mode the gateway does not poll in has no nodes to send, but
  // the download is still closed like any other.
  if (bus.GetMode() == kModePointToPoint || bus.GetMode() == kModeMultiDrop) {
    if (const int code = DownloadNodes(bus, link, state, events, progress); code != kResultOk) {
      return code;
    }
  }
  SendControl(link, false);
  return kResultOk;
}

// Byte entries per advanced command the image holds at most, and the count
// the image would send for a command.
std::string CommandLimitProblem(const CVelaNode& node, const CVelaCommand& command) {
  const int entries = ImageEntryCount(command);
  if (entries > kMaxByteEntries) {
    return node.GetName() + " " + command.GetName() + " has " + ToText(entries) +
           " byte entries; the gateway takes at most " + ToText(kMaxByteEntries) + ".";
  }
  if (entries > command.ByteEntryCount()) {
    return node.GetName() + " " + command.GetName() + " announces " + ToText(entries) +
           " byte entries but holds " + ToText(command.ByteEntryCount()) + ".";
  }
  return {};
}

}  // namespace

std::string ImageLimitProblem(const CProductZP480& product) {
  int advanced = 0;
  for (const CVelaNode* node : product.Hartbus().CurrentNodes()) {
    for (const CVelaCommand* command : node->Commands()) {
      if (!command->IsAdvanced()) continue;
      ++advanced;
      if (std::string problem = CommandLimitProblem(*node, *command); !problem.empty()) {
        return problem;
      }
    }
  }
  if (advanced > kMaxAdvancedCommands) {
    return "The configuration has " + ToText(advanced) +
           " commands in advanced mode; the gateway takes at most " + ToText(kMaxAdvancedCommands) +
           ".";
  }
  return {};
}

int DownloadRecordCount(const CProductZP480& product) {
  // The two blocks, one record per command, one area block per advanced command.
  int records = 2;
  for (const CVelaNode* node : product.Hartbus().CurrentNodes()) {
    for (const CVelaCommand* command : node->Commands()) records += command->IsAdvanced() ? 2 : 1;
  }
  return records;
}

int DownloadProduct(const CProductZP480& product, Link& link, DownloadState& state,
                    const TransferEvents& events) {
  Progress progress(events, DownloadRecordCount(product));
  if (const int code = SendAcked(link, EncodeFieldbus(product.Fieldbus())); code != kResultOk) {
    return code;
  }
  progress.Step();
  return DownloadHart(product.Hartbus(), link, state, events, progress);
}

}  // namespace jqx
