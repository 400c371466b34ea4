/*
 * Checks how photo paths are stored without their volume and found again under another volume's
 * root. StoredPhotoPathOnVolume strips a drive letter, a network server and share, or a given
 * volume root from a full path. PhotoFullPathOnVolume joins a stored path, in either slash style
 * and even with a drive or share still in it, onto a root. PhotoFileName takes the last name from
 * a stored path. StoredPhotoPath, PhotoFullPath and VolumeRoot are tried on a real temporary
 * folder.
 */
#include "core/pictures/PhotoPath.h"
#include "testsupport/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

class PhotoPathTest : public QObject {
    Q_OBJECT
private slots:
    void storedWithoutTheVolume_data();
    void storedWithoutTheVolume();
    void lookedForUnderThePhotoFolderVolume_data();
    void lookedForUnderThePhotoFolderVolume();
    void fileNameOfASlot_data();
    void fileNameOfASlot();
    void aPhotoIsFoundAgainOnItsVolume();
    void volumeRootOfAFolderNotThere();
};

void PhotoPathTest::storedWithoutTheVolume_data()
{
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("stored");
    // A Windows drive path is stored from its first folder, with forward slashes, whatever root is
    // given.
    QTest::newRow("drive and folders") << "D:\\Foto\\2009\\a.jpg"
                                       << "/"
                                       << "Foto/2009/a.jpg";
    QTest::newRow("root of a drive") << "D:\\a.jpg"
                                     << "/"
                                     << "a.jpg";
    // For a share, both the server and the share name are dropped, so only dir/a.jpg is kept.
    QTest::newRow("network share") << "\\\\server\\share\\dir\\a.jpg"
                                   << "/"
                                   << "dir/a.jpg";
    QTest::newRow("removable disk") << "/media/usb/Foto/2009/a.jpg"
                                    << "/media/usb"
                                    << "Foto/2009/a.jpg";
    // A root with a trailing slash gives the same result as one without.
    QTest::newRow("root of a disk") << "/media/usb/a.jpg"
                                    << "/media/usb/"
                                    << "a.jpg";
    QTest::newRow("system volume") << "/home/anna/foto/a.jpg"
                                   << "/"
                                   << "home/anna/foto/a.jpg";
    // Matching goes by whole folder names: /media/usb2 is not under /media/usb, so only the
    // leading slash goes.
    QTest::newRow("a folder named like the root") << "/media/usb2/a.jpg"
                                                  << "/media/usb"
                                                  << "media/usb2/a.jpg";
}

void PhotoPathTest::storedWithoutTheVolume()
{
    QFETCH(QString, full);
    QFETCH(QString, root);
    QFETCH(QString, stored);
    QCOMPARE(StoredPhotoPathOnVolume(full, root), stored);
}

void PhotoPathTest::lookedForUnderThePhotoFolderVolume_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("full");
    QTest::newRow("stored by this program") << "Foto/2009/a.jpg"
                                            << "/media/usb"
                                            << "/media/usb/Foto/2009/a.jpg";
    // Backslashes in a stored path are turned into forward slashes.
    QTest::newRow("stored by the Windows program") << "Foto\\2009\\a.jpg"
                                                   << "/media/usb"
                                                   << "/media/usb/Foto/2009/a.jpg";
    // A drive or share left in a stored path is dropped before joining, so E: and \\srv\foto give
    // way to the given root.
    QTest::newRow("stored with its drive") << "E:\\Foto\\a.jpg"
                                           << "/mnt/d"
                                           << "/mnt/d/Foto/a.jpg";
    QTest::newRow("stored with a share") << "\\\\srv\\foto\\dir\\a.jpg"
                                         << "/mnt/foto"
                                         << "/mnt/foto/dir/a.jpg";
    // Surrounding blanks are trimmed, and root / gives /a.jpg with no doubled slash.
    QTest::newRow("blanks around") << "  a.jpg "
                                   << "/"
                                   << "/a.jpg";
}

void PhotoPathTest::lookedForUnderThePhotoFolderVolume()
{
    QFETCH(QString, stored);
    QFETCH(QString, root);
    QFETCH(QString, full);
    QCOMPARE(PhotoFullPathOnVolume(stored, root), full);
}

void PhotoPathTest::fileNameOfASlot_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("name");
    QTest::newRow("backslashes") << "Foto\\2009\\a.jpg"
                                 << "a.jpg";
    QTest::newRow("slashes") << "Foto/2009/b.jpg"
                             << "b.jpg";
    // A name after a bare drive letter with no slash is taken too.
    QTest::newRow("drive only") << "D:c.jpg"
                                << "c.jpg";
    QTest::newRow("bare name") << "d.jpg"
                               << "d.jpg";
    // Blanks alone give an empty name.
    QTest::newRow("blanks only") << "   "
                                 << "";
}

void PhotoPathTest::fileNameOfASlot()
{
    QFETCH(QString, stored);
    QFETCH(QString, name);
    QCOMPARE(PhotoFileName(stored), name);
}

// A real file on the volume of the temporary folder: stored, then found
// from a photo folder elsewhere on that volume.
void PhotoPathTest::aPhotoIsFoundAgainOnItsVolume()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("Foto/2009"));
    QVERIFY(QDir(dir.path()).mkpath("other"));
    const QString photo = dir.filePath("Foto/2009/a.jpg");
    QFile file(photo);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The stored form has no leading slash and ends with the path below the volume's root.
    const QString stored = StoredPhotoPath(photo);
    QVERIFY(!stored.startsWith('/'));
    QVERIFY(stored.endsWith("Foto/2009/a.jpg"));
    // Looked up from a folder beside it on the same volume, so both canonical paths must match.
    const QString found = PhotoFullPath(stored, dir.filePath("other"));
    QCOMPARE(QFileInfo(found).canonicalFilePath(), QFileInfo(photo).canonicalFilePath());
}

void PhotoPathTest::volumeRootOfAFolderNotThere()
{
    QTemporaryDir dir;
    const QString root = QStorageInfo(dir.path()).rootPath();
    // A folder not yet created still gives the root of the volume that its existing ancestor dir
    // is on.
    QCOMPARE(VolumeRoot(dir.filePath("not/mounted/yet")), root);
    // A Windows drive path falls back to the volume of the home folder.
    QCOMPARE(VolumeRoot("c:\\"), QStorageInfo(QDir::homePath()).rootPath());
}

ORDIVALE_TEST(PhotoPathTest)
#include "tst_photopath.moc"
