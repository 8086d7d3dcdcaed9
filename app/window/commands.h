// The main window's commands, by which the window, its toolbar, the tree's
// context menu and the tests reach their actions (never by caption, which
// may change).
#pragma once

#include <cstddef>

namespace jqx::app {

enum class Command : std::size_t {
  kNew,
  kOpen,
  kSave,
  kSaveAs,
  kExit,
  kUndo,
  kRedo,
  kSerialConnection,
  kAddNode,
  kDeleteNode,
  kAddCommand,
  kDeleteCommand,
  kUpload,
  kDownload,
  kAutoMapping,
  kConflictDetection,
  kExportExcel,
  kShowMemoryData,
  kDiagnose,
  kSerialDebuggingAssistant,
  kPackedAsciiConversion,
  kIeee754Conversion,
  kNextPane,
  kPreviousPane,
  kContent,
  kAbout,
  kCount
};

inline constexpr std::size_t kCommandCount = static_cast<std::size_t>(Command::kCount);

}  // namespace jqx::app
