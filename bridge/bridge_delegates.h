#pragma once
// The interfaces through which the platform side's later answers reach the
// game. The bridge never owns a delegate; it keeps plain references in its
// slots (delegate_slot.h). The root's destructor empties every slot that
// still reaches the object, so an answer that arrives after a delegate died
// is dropped instead of being delivered to freed memory. That destructor is
// protected and not virtual: nothing deletes through these interfaces, and a
// base destructor runs whatever the derived class does.

#include <string>

// Which interface a delegate reference handed to the bridge implements. Every
// child interface tags its root subobject, so a class that implements two
// interfaces hands over the subobject of the one it means.
enum class DelegateKind { Social, Standard, FileDownload };

class QELLib_Delegate {
public:
    DelegateKind delegateKind() const { return kind_; }

protected:
    explicit QELLib_Delegate(DelegateKind kind) : kind_(kind) {}
    // A copy is a new object that no slot holds; the source keeps its slots.
    QELLib_Delegate(const QELLib_Delegate& other) : kind_(other.kind_) {}
    QELLib_Delegate& operator=(const QELLib_Delegate&) { return *this; }
    ~QELLib_Delegate();

private:
    DelegateKind kind_;
};

class SocialDelegate : public QELLib_Delegate {
public:
    virtual void socialSuccessed(std::string message, int code) = 0;
    virtual void socialFailed(std::string message, int code) = 0;

protected:
    SocialDelegate() : QELLib_Delegate(DelegateKind::Social) {}
    SocialDelegate(const SocialDelegate&) = default;
    SocialDelegate& operator=(const SocialDelegate&) = default;
    ~SocialDelegate() = default;
};

class StandardDelegate : public QELLib_Delegate {
public:
    virtual void standardSuccessed(std::string first, std::string second, int code) = 0;
    virtual void standardFailed(std::string first, std::string second, int code) = 0;

protected:
    StandardDelegate() : QELLib_Delegate(DelegateKind::Standard) {}
    StandardDelegate(const StandardDelegate&) = default;
    StandardDelegate& operator=(const StandardDelegate&) = default;
    ~StandardDelegate() = default;
};

// Nothing in the game implements it; its answers take the standard shape
// (two texts and a code, non-zero meaning success).
class FileDownloadDelegate : public QELLib_Delegate {
public:
    virtual void fileDownloadSuccessed(std::string first, std::string second, int code) = 0;
    virtual void fileDownloadFailed(std::string first, std::string second, int code) = 0;

protected:
    FileDownloadDelegate() : QELLib_Delegate(DelegateKind::FileDownload) {}
    FileDownloadDelegate(const FileDownloadDelegate&) = default;
    FileDownloadDelegate& operator=(const FileDownloadDelegate&) = default;
    ~FileDownloadDelegate() = default;
};
