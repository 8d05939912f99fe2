// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QFrame>
#include <QString>
#include <vector>

class QLineEdit;
class QListWidget;

namespace tolvek {

// A thing the finder can find: its identifier and its Name, as the window shows them.
struct FoundThing {
  QString identifier;
  QString name;
};

// The popup that finds a thing by its identifier or its Name: a line to type into and under it
// the things whose identifier or Name holds the typed text, in any letter case (Cyrillic
// included), in list order. Enter or a click chooses the selected match (the first, unless the
// arrow keys chose another); Escape or a click elsewhere closes it without a choice.
class ThingFinder : public QFrame {
  Q_OBJECT

 public:
  explicit ThingFinder(QWidget* parent);

  // Shows the popup with its top left at that point of the screen, the line empty and every
  // thing listed.
  void Open(std::vector<FoundThing> things, QPoint topLeft, int width);
  // The identifiers of the matches shown, in order.
  QStringList Matches() const;
  QLineEdit& Line() const { return *line_; }

 signals:
  void thingChosen(const QString& identifier);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowMatches(const QString& typed);
  void ChooseSelected();

  QLineEdit* line_;
  QListWidget* list_;
  std::vector<FoundThing> things_;
};

}  // namespace tolvek
