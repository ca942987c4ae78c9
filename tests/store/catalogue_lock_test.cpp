/*
 * Checks that a catalogue folder can be locked by one holder at a time and that a refusal comes
 * back as a German message for the user, while nullopt means the lock was taken.
 */
#include "store/catalogue_lock.h"

#include <gtest/gtest.h>

#include "engine/scratch_folder.h"
#include "platform/cp437.h"

namespace kavelo {
namespace {

TEST(CatalogueLock, ASecondLockIsRefusedNamingTheFolderUntilTheFirstEnds) {
  testing::ScratchFolder folder;
  FolderLock first;
  EXPECT_EQ(LockCatalogue(first, folder.Path()), std::nullopt);
  FolderLock second;
  EXPECT_EQ(LockCatalogue(second, folder.Path()),
            "Im Ordner " + folder.Path() + " arbeitet schon ein anderes Programm mit dem Katalog.");
  first.Unlock();
  // The same object that was refused before now succeeds, so a failed attempt leaves it usable.
  EXPECT_EQ(LockCatalogue(second, folder.Path()), std::nullopt);
}

TEST(CatalogueLock, AFolderThatCannotBeOpenedIsRefusedWithTheReason) {
  testing::ScratchFolder folder;
  FolderLock lock;
  EXPECT_EQ(LockCatalogue(lock, folder.Path() + "/Früher"),
            "Der Ordner "_cp + folder.Path() +
                "/Früher ist nicht zu öffnen: Datei oder Ordner nicht gefunden; bitte Ordner "
                "und Dateinamen prüfen."_cp);
}

}  // namespace
}  // namespace kavelo
