// Every picture a form, menu, toolbar or report names is shipped in pictures/ and loads.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSet>

#include "frame/forms/PictureNames.h"
#include "BuildPaths.h"

namespace {

// The names come as the forms write them: with or without ".\", in any letter case.
QString bareName(std::string_view listed) {
    // Builds the QString from the view's exact length, so the listed name needs no terminating
    // zero.
    QString name = QString::fromUtf8(listed.data(), qsizetype(listed.size()));
    // Backslashes become slashes so the ".\" prefix can be stripped as "./"; for example
    // ".\GRABAR.JPG" ends as "GRABAR.JPG", with its letter case left for the lookup to ignore.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.startsWith(QLatin1String("./"))) name.remove(0, 2);
    return name;
}

// Scans only the folder's files and returns the full path of the first entry equal to the name
// ignoring case; an empty string means no file matched, and the tests treat that as missing.
QString findIgnoringCase(const QDir& dir, const QString& name) {
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return QString();
}

}  // namespace

TEST(Pictures, EveryNamedPictureExistsAndLoads) {
    const QDir dir(QStringLiteral(QZ_PICTURE_DIR));
    ASSERT_TRUE(dir.exists()) << QZ_PICTURE_DIR;
    for (const auto listed : qzpictures::kAll) {
        const QString name = bareName(listed);
        const QString path = findIgnoringCase(dir, name);
        // ASSERT stops the test at the first missing picture, so later names are not checked.
        ASSERT_FALSE(path.isEmpty()) << "missing picture " << name.toStdString();
        const QImage image(path);
        EXPECT_FALSE(image.isNull()) << "unreadable picture " << name.toStdString();
        EXPECT_GE(image.width(), 16) << name.toStdString();
        EXPECT_GE(image.height(), 16) << name.toStdString();
    }
}

TEST(Pictures, LookupIgnoresPrefixAndLetterCase) {
    const QDir dir(QStringLiteral(QZ_PICTURE_DIR));
    for (const char* asked :
         {".\\GRABAR.JPG", "cancelar2.BMP", ".\\logo_anses.jpg", "Trabajar con ddjj1.bmp"})
        EXPECT_FALSE(findIgnoringCase(dir, bareName(asked)).isEmpty()) << asked;
    // A name no file carries comes back empty, even though "logo_anses.jpg" starts the same way.
    EXPECT_TRUE(findIgnoringCase(dir, bareName("logo.jpg")).isEmpty());
}

TEST(Pictures, TheFolderHoldsOnlyNamedPicturesWithoutCaseClashes) {
    QSet<QString> named;
    // Names are lowered so that folder entries can be compared with them regardless of case.
    for (const auto listed : qzpictures::kAll) named.insert(bareName(listed).toLower());
    QSet<QString> seen;
    const QDir dir(QStringLiteral(QZ_PICTURE_DIR));
    for (const QString& entry : dir.entryList(QDir::Files)) {
        EXPECT_TRUE(named.contains(entry.toLower())) << "picture nobody names: " << entry.toStdString();
        // seen holds the lowered names of earlier entries, so "Logo.jpg" after "LOGO.JPG" fails
        // here.
        EXPECT_FALSE(seen.contains(entry.toLower()))
            << "two files differ only in case: " << entry.toStdString();
        seen.insert(entry.toLower());
    }
}
