// The core first: the store's header includes it before Qt.
#include "plexa_app/application/WrittenPreferencesStore.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QString>

#include <memory>

#include "AppQtTestSupport.h"
#include "AppTestSupport.h"
#include "panewerk/document/SettingsWriter.h"
#include "plexa_qt_shared/preferences/UserDefaultsPreferencesStore.h"

namespace {

using records::PropertyListValue;

// Preferences set and removed while the writer's sync is held, as on a slow disk: each call
// returns at once and is answered at once, the main thread's settings are never written (so never
// synced there), keys not set read from the file, and the file then holds what was set in the
// store's plain form.
TEST(WrittenPreferencesStoreTest, SetsAreAnsweredAtOnceAndReachTheFileThroughTheWriter) {
  plexa_app_test::TemporaryFolder folder;
  const QString fileName = QString::fromStdString((folder.path() / "Plexa.conf").string());
  {
    QSettings before(fileName, QSettings::IniFormat);
    before.setValue("ShowDebugMenu", "true");
    before.setValue("Removed", "3");
  }
  auto settings = std::make_shared<QSettings>(fileName, QSettings::IniFormat);

  plexa_app_test::HeldSettingsSyncs held;
  auto writer = std::make_shared<panewerk::SettingsWriter>(fileName, QSettings::IniFormat, [&held](QSettings& written) { held.sync(written); });
  plexa_app::WrittenPreferencesStore store(settings, writer);

  store.setObject(PropertyListValue(std::string("first")), "Theme");
  ASSERT_TRUE(held.waitUntilHeld());
  store.setObject(PropertyListValue(std::string("dark")), "Theme");
  store.setObject(PropertyListValue(PropertyListValue::Array{PropertyListValue(std::string("a")),
                                                             PropertyListValue(std::string("b"))}),
                  "Recent Palettes");
  store.removeObject("Removed");
  EXPECT_EQ(store.object("Theme"), plexa_core::PreferencesStoredObject(PropertyListValue(std::string("dark"))));
  EXPECT_FALSE(store.object("Removed"));
  ASSERT_TRUE(store.object("ShowDebugMenu"));
  EXPECT_EQ(store.object("ShowDebugMenu")->value().debugDescription(),
            plexa_qt_shared::UserDefaultsPreferencesStore(settings).object("ShowDebugMenu")->value().debugDescription());
  EXPECT_FALSE(settings->contains("Theme")) << "the main thread's settings were written, and sync there";
  EXPECT_TRUE(settings->contains("Removed"));
  held.release();
  writer->finish();
  EXPECT_FALSE(held.gaveUp());
  EXPECT_FALSE(held.syncedOnTheMainThread());
  EXPECT_EQ(held.count(), 2) << "the writes during the held sync make one more";

  QSettings reread(fileName, QSettings::IniFormat);
  plexa_qt_shared::UserDefaultsPreferencesStore onDisk(std::shared_ptr<QSettings>(&reread, [](QSettings*) {}));
  EXPECT_EQ(onDisk.object("Theme"), store.object("Theme"));
  EXPECT_EQ(onDisk.object("Recent Palettes"), store.object("Recent Palettes"));
  EXPECT_FALSE(onDisk.object("Removed"));
  EXPECT_EQ(reread.value("Theme").toString(), "dark");
}

}  // namespace
