#pragma once

#include "gui/app/KWDialogService.h"

#include <QList>

#include <deque>

// Answers dialogs from a queue instead of asking anyone, and records what it was asked. Like a
// real dialog it answers later, on the event loop: process events to receive the answers.
class TKWScriptedDialogService final : public TKWDialogService
{
public:
    // The answer to the next unanswered request; requests beyond the queue get their default.
    void QueueAnswer(TKWDialogButton AAnswer);
    const QList<TKWDialogRequest>& Requests() const { return FRequests; }
    // The texts of all requests, in order.
    QStringList Texts() const;

    // The answer to the next question for the upload access; beyond the queue it is cancelled.
    void QueueUploadZugang(const TKWUploadZugangAnswer& AAnswer);
    const QList<TKWUploadZugangRequest>& UploadZugangRequests() const
    {
        return FUploadZugangRequests;
    }
    void AskUploadZugang(const TKWUploadZugangRequest& ARequest,
                         TKWUploadZugangCallback ACallback) override;

protected:
    void Execute(const TKWDialogRequest& ARequest, TKWDialogCallback ACallback) override;

private:
    std::deque<TKWDialogButton> FAnswers;
    QList<TKWDialogRequest> FRequests;
    std::deque<TKWUploadZugangAnswer> FUploadZugangAnswers;
    QList<TKWUploadZugangRequest> FUploadZugangRequests;
};
