#pragma once
// What the things table shows of its model and in which order: the filter box's text (a
// substring of the identifier or the name, any case), a type, only things with findings; sorted
// by any column with numbers as numbers.
#include <QSortFilterProxyModel>
#include <QString>
#include <cstdint>
#include <optional>

namespace tolvek {

class ThingsTableModel;

class ThingsTableFilter : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit ThingsTableFilter(ThingsTableModel& model, QObject* parent = nullptr);

  void SetText(const QString& text);
  // The things of that Type only; none: every type.
  void SetType(std::optional<std::int32_t> type);
  // Only things that are incomplete or warned about.
  void SetOnlyWithFindings(bool only);

  // "показано 37 из 10 000".
  QString CountText() const;

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  ThingsTableModel& model_;
  QString folded_;
  std::optional<std::int32_t> type_;
  bool onlyWithFindings_ = false;
};

// A count with thin groups of three digits, as Russian texts write them: "10 000".
QString GroupedCount(qsizetype count);

}  // namespace tolvek
