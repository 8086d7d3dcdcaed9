// "Upload&download": sends the configuration to the gateway or reads it
// back. The transfer runs on the link's worker thread; the dialog shows
// which record is being sent, keeps painting, and shows the procedure's
// messages when it ends.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QProgressBar;
class QPushButton;

namespace jqx {
class CProductZP480;
class LinkSession;
struct TransferOutcome;
}  // namespace jqx

namespace jqx::app {

class TransferDialog : public QDialog {
  Q_OBJECT

 public:
  TransferDialog(CProductZP480& product, bool download, QWidget* parent = nullptr);
  ~TransferDialog() override;
  // Runs the adoption of an uploaded configuration (to record it as one
  // step); by default it is simply run.
  using Adopter = std::function<void(const std::function<void()>& adopt)>;
  void SetAdopter(Adopter adopter) { adopter_ = std::move(adopter); }

  // Asks for the port when none was chosen yet; false when the user
  // cancelled (the dialog is then not shown).
  bool Prepare();
  QPushButton* OkButton() const { return ok_; }
  QProgressBar* Progress() const { return progress_; }
  bool Running() const { return running_; }

 signals:
  // A complete upload replaced the open configuration.
  void uploadAdopted();

 public slots:
  void reject() override;

 private:
  void Start();
  void ShowProgress(int done, int total);
  void Finish(std::shared_ptr<TransferOutcome> outcome);

  CProductZP480& product_;
  const bool download_;
  QString port_;
  QComboBox* portList_;
  QProgressBar* progress_;
  QPushButton* ok_;
  QPushButton* cancel_;
  std::unique_ptr<LinkSession> session_;
  Adopter adopter_ = [](const std::function<void()>& adopt) { adopt(); };
  bool running_ = false;
};

}  // namespace jqx::app
