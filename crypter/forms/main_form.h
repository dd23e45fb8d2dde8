// Catvault's one window: three path rows with their choosers, the unpack and pack
// buttons, a status line and a progress bar. The program owns it; it drives the
// archive engine and keeps the engine's one operation at a time.
#pragma once

#include <QString>
#include <QWidget>

#include <filesystem>

#include <memory>

class QCloseEvent;
class QEvent;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace zv {

class CrypterAsker;
struct ArchiveReport;

class TMainForm : public QWidget {
    Q_OBJECT
public:
    explicit TMainForm(CrypterAsker& asker, QWidget* parent = nullptr);

    // The panel texts are the whole state of the window.
    QString CatPath() const;
    QString DatPath() const;
    QString FolderPath() const;
    bool Busy() const { return busy_; }

    // The enable rule; the folder must exist and hold an entry only after the folder chooser.
    // When a chosen file of the pair serves neither operation, the status line says why.
    void UpdateButtons(bool folderTest);

public slots:
    void BrowseCatClick();
    void BrowseDatClick();
    void BrowseFolderClick();
    void DecryptClick();
    void EncryptClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    using Operation = void (*)(const std::filesystem::path&, const std::filesystem::path&,
                               const std::filesystem::path&, const ArchiveReport&);
    void BrowseArchive(QLabel* own, QLabel* partner, const QString& filter, const QString& partnerExt);
    void Run(Operation operation);
    void SetProgressRange(qint64 maximum);
    void SetProgressPosition(qint64 position);
    // A message is cut inside the path it names, the path's end and the words before it
    // kept first; the name of the file being worked on is all path.
    enum class StatusKind { Message, WorkingPath };
    // The status line shows the text shortened to its width; the tooltip holds it whole.
    void SetStatus(const QString& text, StatusKind kind);
    void ShowStatus();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A chooser changed a path: what the status line said was about the old ones.
    void PathsChanged();

    CrypterAsker& asker_;
    QGroupBox* GroupFiles = nullptr;
    QLabel* LabelCat = nullptr;
    QLabel* LabelDat = nullptr;
    QLabel* LabelFolder = nullptr;
    QPushButton* BtnBrowseCat = nullptr;
    QPushButton* BtnBrowseDat = nullptr;
    QPushButton* BtnBrowseFolder = nullptr;
    QPushButton* BtnDecrypt = nullptr;
    QPushButton* BtnEncrypt = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QLabel* LabelStatus = nullptr;
    QLabel* PanelCat = nullptr;
    QLabel* PanelDat = nullptr;
    QLabel* PanelFolder = nullptr;

    QString statusText_;
    StatusKind statusKind_ = StatusKind::Message;
    bool busy_ = false;
    bool closeRequested_ = false;
    bool reasonShown_ = false; // the status line explains why the paths allow nothing
    int progressShift_ = 0; // the bar counts in ints, the data file in 64-bit bytes
};

// Builds the window, centred on the screen and fixed in size.
std::unique_ptr<TMainForm> CreateMainForm(CrypterAsker& asker);

} // namespace zv
