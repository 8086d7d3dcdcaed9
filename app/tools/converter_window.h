// The two converters of the Tool menu: a text on the left, its other form on
// the right, "=>" and "<=" between them. They keep their contents between
// showings and never use the serial line.
#pragma once

#include <QDialog>
#include <functional>

#include "codec/conversion.h"

class QPushButton;
class QTableWidget;

namespace jqx::app {

class ConverterWindow : public QDialog {
  Q_OBJECT

 public:
  struct Side {
    QString group;  // the group box's title (none: no group)
    QString label;
    std::function<Conversion(const std::string&)> convert;  // into the other side
    bool upperCase;  // the side shows its text upper-cased after a conversion
  };
  ConverterWindow(const QString& title, bool multiLine, Side left, Side right,
                  QWidget* parent = nullptr);

  QString LeftText() const;
  QString RightText() const;
  void SetLeftText(const QString& text);
  void SetRightText(const QString& text);
  QPushButton* Forward() const { return forward_; }
  QPushButton* Back() const { return back_; }
  // Whether Escape hides the window (by default it does).
  void SetEscapeCloses(bool closes) { escapeCloses_ = closes; }

 signals:
  // The right side holds a new result.
  void converted();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* MakeEdit(const Side& side);
  void Convert(bool forward);

  bool multiLine_;
  Side left_;
  Side right_;
  QWidget* leftEdit_;
  QWidget* rightEdit_;
  QPushButton* forward_;
  QPushButton* back_;
  bool escapeCloses_ = true;
};

// "Packed ASCII Translate".
ConverterWindow* MakePackedAsciiWindow(QWidget* parent);
// "IEEE754 floating point conversion", with the value under the four byte
// orders of Modbus masters below.
ConverterWindow* MakeIeee754Window(QWidget* parent);

}  // namespace jqx::app
