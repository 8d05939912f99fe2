// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include <QDialog>
#include <QObject>
#include <QString>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/Boxes.h"

namespace tolvek::test {

// Answers every box from a script and records what was asked. A box that the script did not
// expect fails the test and is cancelled, so nothing ever waits for a person.
class ScriptedBoxes : public Boxes {
 public:
  std::vector<QString> messages;
  std::vector<QString> errors;
  std::vector<QString> urls;
  std::vector<FileDialogRequest> fileRequests;
  std::vector<FileDialogRequest> pictureRequests;
  std::vector<FileDialogRequest> saveRequests;
  std::vector<QString> modalDialogs;  // object names

  std::vector<QString> cancellableQuestions;
  std::deque<bool> questionAnswers;
  std::deque<Answer> cancellableAnswers;
  std::vector<QString> outsideChangeQuestions;
  std::deque<OutsideChangeAnswer> outsideChangeAnswers;
  std::vector<QString> missingCatalogueQuestions;
  std::deque<MissingCatalogueAnswer> missingCatalogueAnswers;
  // Runs while the question about an outside change is open, before it is answered.
  std::function<void()> duringOutsideChangeQuestion;
  std::deque<std::optional<QString>> inputAnswers;
  std::deque<std::optional<QString>> fileAnswers;
  std::deque<std::optional<QString>> pictureAnswers;
  std::deque<std::optional<QString>> saveAnswers;
  // Answers the file dialogs in place of fileAnswers (a test that runs the real dialog).
  std::function<std::optional<QString>(const FileDialogRequest&)> onFileDialog;
  // Looks at a modal dialog before it "closes"; its result is runModal's.
  std::function<int(QDialog&)> onModal;
  // The progress boxes shown, and what happens when one shows: it is given the box's Cancel, to
  // press then or later (the box stays until the read ends). Without it nothing is pressed.
  std::vector<QString> progressTexts;
  std::function<void(std::function<void()> cancel)> onProgress;
  std::chrono::milliseconds progressDelayGiven{300};

  void message(const QString& text) override { messages.push_back(text); }
  void error(const QString& text) override { errors.push_back(text); }
  bool question(const QString& title, const QString& text) override {
    if (questionAnswers.empty()) {
      ADD_FAILURE() << "Unexpected question box: " << title.toStdString() << ": " << text.toStdString();
      return false;
    }
    const bool answer = questionAnswers.front();
    questionAnswers.pop_front();
    return answer;
  }
  Answer questionWithCancel(const QString& text) override {
    cancellableQuestions.push_back(text);
    if (cancellableAnswers.empty()) {
      ADD_FAILURE() << "Unexpected question box with Cancel: " << text.toStdString();
      return Answer::Cancel;
    }
    const Answer answer = cancellableAnswers.front();
    cancellableAnswers.pop_front();
    return answer;
  }
  OutsideChangeAnswer outsideChangeQuestion(const QString& text) override {
    outsideChangeQuestions.push_back(text);
    if (duringOutsideChangeQuestion) duringOutsideChangeQuestion();
    if (outsideChangeAnswers.empty()) {
      ADD_FAILURE() << "Unexpected question about an outside change: " << text.toStdString();
      return OutsideChangeAnswer::Cancel;
    }
    const OutsideChangeAnswer answer = outsideChangeAnswers.front();
    outsideChangeAnswers.pop_front();
    return answer;
  }
  MissingCatalogueAnswer missingCatalogueQuestion(const QString& text) override {
    missingCatalogueQuestions.push_back(text);
    if (missingCatalogueAnswers.empty()) {
      ADD_FAILURE() << "Unexpected question about the missing catalogue: " << text.toStdString();
      return MissingCatalogueAnswer::GoOn;
    }
    const MissingCatalogueAnswer answer = missingCatalogueAnswers.front();
    missingCatalogueAnswers.pop_front();
    return answer;
  }
  std::optional<QString> inputText(const QString& title, const QString&, int) override {
    return Next(inputAnswers, "input box " + title.toStdString());
  }
  std::optional<QString> openFileDialog(const FileDialogRequest& request) override {
    fileRequests.push_back(request);
    if (onFileDialog) return onFileDialog(request);
    return Next(fileAnswers, "file dialog");
  }
  std::optional<QString> openPictureDialog(const FileDialogRequest& request) override {
    pictureRequests.push_back(request);
    return Next(pictureAnswers, "picture dialog");
  }
  std::optional<QString> savePictureDialog(const FileDialogRequest& request) override {
    saveRequests.push_back(request);
    return Next(saveAnswers, "save dialog");
  }
  void openUrl(const QString& url) override { urls.push_back(url); }
  std::chrono::milliseconds progressDelay() const override { return progressDelayGiven; }
  std::unique_ptr<QObject> progressBox(QWidget*, const QString& text, std::function<void()> cancel) override {
    progressTexts.push_back(text);
    if (onProgress) onProgress(std::move(cancel));
    return std::make_unique<QObject>();
  }
  int runModal(QDialog& dialog) override {
    modalDialogs.push_back(dialog.objectName());
    if (!onModal) {
      ADD_FAILURE() << "Unexpected modal dialog " << dialog.objectName().toStdString();
      return QDialog::Rejected;
    }
    return onModal(dialog);
  }

 private:
  // Takes the next answer for the boxes that return a text. With {"a.gif", nullopt} queued, the
  // first call gives "a.gif", the second gives nothing as a cancel, and a third fails the test and
  // also gives nothing.
  static std::optional<QString> Next(std::deque<std::optional<QString>>& answers, const std::string& what) {
    if (answers.empty()) {
      ADD_FAILURE() << "Unexpected " << what;
      return std::nullopt;
    }
    const bool given = answers.front().has_value();
    // The text is copied out before pop_front(), which destroys the entry it came from.
    const QString text = given ? *answers.front() : QString();
    answers.pop_front();
    if (!given) return std::nullopt;
    return text;
  }
};

}  // namespace tolvek::test
