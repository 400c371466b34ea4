/*
 * Implements the About box. The maker's details are read once at construction from the "About"
 * settings section, and each missing or blank value falls back to a built-in default. They are
 * shown in absolutely placed labels on a fixed-size white dialog. Two labels are styled as links
 * and watched by the dialog's event filter, which opens the web address or a mail to the e-mail
 * address on a left press. Any other left press on the dialog accepts it, and so does the Close
 * button.
 */
#include "core/startup/About.h"

#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/startup/ProgramPictures.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace {

struct Texts {
    const char* caption = "Par";
    const char* web = "Internets";
    const char* email = "E-pasts";
    const char* phonePrefix = "Tālr. ";
    const char* close = "Aizvērt";
};
const Texts T;

const QString SettingsSection = QStringLiteral("About");

// Shown when the matching setting is missing or blank.
struct Defaults {
    const char* maker = "SIA \"Selvanta\"";
    const char* address = "Brīvības iela 1, Rīga, LV-1010";
    const char* phone = "+371 67000000";
    const char* web = "https://www.selvanta.example";
    const char* email = "pardosana@selvanta.example";
};
const Defaults D;

// The dialog's fixed size; the Close button's place is computed from it.
constexpr QSize AboutSize(424, 266);

// The setting is read trimmed; a missing or blank one gives the fallback, decoded as UTF-8 because
// the defaults hold non-ASCII letters.
QString withDefault(const MyRegistry& reg, const char* name, const char* fallback)
{
    const QString value = reg.ReadString(QString::fromLatin1(name), QString()).trimmed();
    return value.isEmpty() ? QString::fromUtf8(fallback) : value;
}

} // namespace

AboutDetails AboutDetails::Read()
{
    MyRegistry reg;
    reg.OpenSection(SettingsSection);
    AboutDetails d;
    d.Maker = withDefault(reg, "Maker", D.maker);
    d.Address = withDefault(reg, "Address", D.address);
    d.Phone = withDefault(reg, "Phone", D.phone);
    d.Web = withDefault(reg, "Web", D.web);
    d.EMail = withDefault(reg, "EMail", D.email);
    return d;
}

QUrl AboutDetails::WebUrl() const
{
    // fromUserInput completes an address typed without a scheme, e.g. a bare host name becomes an
    // http URL.
    return QUrl::fromUserInput(Web);
}

QUrl AboutDetails::MailUrl() const
{
    // The address is appended as it is after the mailto: scheme.
    return QUrl(QStringLiteral("mailto:") + EMail);
}

TfmAbout::TfmAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_details(AboutDetails::Read())
{
    setObjectName(QStringLiteral("fmAbout"));
    setWindowTitle(QString::fromUtf8(T.caption));
    setFixedSize(AboutSize);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // Auto-fill makes the white palette colour actually paint the background.
    setAutoFillBackground(true);

    auto* picture = addLabel(QStringLiteral("ProgramIcon"), QString(), QRect(16, 16, 64, 64));
    picture->setPixmap(ProgramPicture());
    picture->setScaledContents(true);

    ProductName = addLabel(QStringLiteral("ProductName"), ApplicationTitle(), QRect(96, 16, 312, 24));
    QFont bold = ProductName->font();
    bold.setBold(true);
    // Bold and a quarter larger than the dialog's font.
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    ProductName->setFont(bold);

    addLabel(QStringLiteral("lbMaker"), m_details.Maker + QLatin1Char('\n') + m_details.Address,
        QRect(96, 56, 312, 40));
    addLabel(QStringLiteral("lbPhone"), QString::fromUtf8(T.phonePrefix) + m_details.Phone, QRect(96, 100, 312, 20));

    addLabel(QStringLiteral("lbWebCaption"), QString::fromUtf8(T.web), QRect(96, 136, 72, 20));
    lbWeb = addLink(QStringLiteral("lbWeb"), m_details.Web, QRect(168, 136, 240, 20));
    addLabel(QStringLiteral("lbEMailCaption"), QString::fromUtf8(T.email), QRect(96, 160, 72, 20));
    lbEMail = addLink(QStringLiteral("lbEMail"), m_details.EMail, QRect(168, 160, 240, 20));

    btClose = new QPushButton(QString::fromUtf8(T.close), this);
    btClose->setObjectName(QStringLiteral("btClose"));
    // 424 - 104 = 320, and with its 88 px width the button ends 16 px from the right edge; 266 -
    // 40 = 226, and with its 28 px height it ends 12 px above the bottom.
    btClose->setGeometry(QRect(AboutSize.width() - 104, AboutSize.height() - 40, 88, 28));
    // As the default button it is also pressed by Enter.
    btClose->setDefault(true);
    connect(btClose, &QPushButton::clicked, this, &QDialog::accept);

    // Centres the box on the primary screen's available area; without a screen it stays where it
    // was placed.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QLabel* TfmAbout::addLabel(const QString& name, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Underlined blue text and a hand cursor mark the label as a link, and the dialog filters its
// events so that a press opens the address.
QLabel* TfmAbout::addLink(const QString& name, const QString& text, const QRect& geometry)
{
    QLabel* label = addLabel(name, text, geometry);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(pal);
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
    return label;
}

void TfmAbout::lbWebClick()
{
    QDesktopServices::openUrl(m_details.WebUrl());
}

void TfmAbout::lbEMailClick()
{
    QDesktopServices::openUrl(m_details.MailUrl());
}

bool TfmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // A handled press returns true, so the label does not pass it on to the dialog, whose
    // mousePressEvent would close it.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == lbWeb) {
            lbWebClick();
            return true;
        }
        if (watched == lbEMail) {
            lbEMailClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Plain labels and the picture pass their clicks on to the box itself.
void TfmAbout::mousePressEvent(QMouseEvent* event)
{
    // Only the left button closes the box; other buttons get the default handling.
    if (event->button() == Qt::LeftButton) {
        accept();
        return;
    }
    QDialog::mousePressEvent(event);
}
