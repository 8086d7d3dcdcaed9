// Moving the configuration image: the product's download (fieldbus block,
// HART block, command records node by node, advanced byte area, closing
// control frame) and upload (blocks and records read back into a model).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "link/link.h"

namespace jqx {

class CProductZP480;

// What a transfer tells its owner while it runs. It is called on the thread
// that runs the transfer.
struct TransferEvents {
  // A record was sent or read: done of total.
  std::function<void(int done, int total)> progress;
  // A message for the user (the firmware refusal of a node).
  std::function<void(const std::string& text)> message;
};

inline constexpr const char* kFirmwareRefusal =
    "The current firmware version does not support the \"Advanced\" configuration, please "
    "change!";

// State of one download: the firmware version last read by a node with an
// advanced command, and whether a node was refused for it.
struct DownloadState {
  int firmwareMajor = 0;
  int firmwareMinor = 0;
  bool refused = false;
};

// The message when the configuration exceeds what the image can hold
// (more than 128 advanced commands, more than 40 byte entries in a command,
// or more entries than the command has); empty when it fits.
std::string ImageLimitProblem(const CProductZP480& product);

// Records a download sends: the two blocks, the command records and the
// frames of the advanced byte area.
int DownloadRecordCount(const CProductZP480& product);

// Sends the whole configuration; 0, 3 or 5 (the first failure ends it). A
// firmware refusal returns 0 with state.refused set.
int DownloadProduct(const CProductZP480& product, Link& link, DownloadState& state,
                    const TransferEvents& events);

// Reads the gateway's configuration into product (which the caller gives
// fresh); 0, 3 or 5.
int UploadProduct(CProductZP480& product, Link& link, const TransferEvents& events);

}  // namespace jqx
