// Answers every message box a benchmark's windows show (a failed read, the
// end of a transfer), so that no run waits for a click; each text is
// printed to stderr, so a run that met a failure says so.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

namespace jqx::bench {

inline void AnswerEveryMessageBox() {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      std::fprintf(stderr, "message answered: %s\n", qPrintable(box->text()));
      box->accept();
    }
  });
  timer->start(10);
}

}  // namespace jqx::bench
