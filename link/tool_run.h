// Where a tool on the serial line stands: asked to start, working on an
// open port, or ended. The first failure of a working tool stops it and is
// the one message shown; the failures of exchanges still under way at that
// moment are not reported again. Ending counts only for a started tool.
#pragma once

namespace jqx {

class ToolRun {
 public:
  // The port is being opened.
  void Start();
  // The port opened: the tool works.
  void Opened();
  // The port did not open: the tool never worked.
  void Refused();
  // A failed exchange: true when it is the one to report (the tool stops).
  bool Fail();
  // The tool ends: true when it had been started and must let its link go.
  bool End();

  bool Started() const { return started_; }
  bool Running() const { return running_; }

 private:
  bool started_ = false;
  bool running_ = false;
};

}  // namespace jqx
