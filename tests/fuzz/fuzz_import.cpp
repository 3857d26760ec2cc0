// The import reader: one player block, checked; joined to a player file
// (the part of the input after its first zero byte) it stands as a block of
// its own and leaves every other block as it was. A name a new player may
// have stays on one line and within the length a name may have.
#include "fuzz_support.h"
#include "players/export_import.h"
#include "players/player_file.h"
#include "players/player_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tq;
    const auto [importBytes, fileBytes] = tqfuzz::SplitAtZero(data, size);
    const QString importText = QString::fromUtf8(importBytes);
    const QString file = QString::fromUtf8(fileBytes);

    ImportedBlock imported;
    QString error;
    if (!ParseImportText(importText, imported, error)) {
        TQ_FUZZ_CHECK(!error.isEmpty() && imported.block.isEmpty());
        return 0;
    }
    TQ_FUZZ_CHECK(imported.block == importText && imported.hasPassword);
    TQ_FUZZ_CHECK(BlockPassword(imported.block) == imported.password);
    const std::vector<PlayerBlock> own = PlayerBlocks(imported.block);
    TQ_FUZZ_CHECK(own.size() == 1 && own[0].ended && own[0].name == imported.name);
    TQ_FUZZ_CHECK(own[0].start == 0 && own[0].length == imported.block.size());
    if (NewNameRefusal(imported.name).isEmpty()) {
        TQ_FUZZ_CHECK(!HoldsLineBreak(imported.name) && !HoldsHiddenCharacter(imported.name));
        TQ_FUZZ_CHECK(NameLength(imported.name) <= kMaxPlayerNameLength);
        TQ_FUZZ_CHECK(imported.name.size() <= 2 * kMaxPlayerNameLength);
    }

    // A new player: appended after whatever the file ends with.
    const std::vector<PlayerBlock> before = PlayerBlocks(file);
    const QString joined = AppendBlock(file, imported.block);
    const std::vector<PlayerBlock> after = PlayerBlocks(joined);
    TQ_FUZZ_CHECK(after.size() == before.size() + 1);
    for (size_t i = 0; i < before.size(); ++i) {
        TQ_FUZZ_CHECK(after[i].name == before[i].name && after[i].start == before[i].start);
        TQ_FUZZ_CHECK(CompletedBlockText(joined, after[i]) == CompletedBlockText(file, before[i]));
    }
    TQ_FUZZ_CHECK(joined.mid(after.back().start) == imported.block && after.back().name == imported.name);

    // An existing player: the block takes the place of the first of that name.
    qsizetype start = 0, length = 0;
    FindPlayerBlock(start, length, file, "name=" + imported.name);
    if (start == 0) return 0;
    const QString replaced = file.left(start - 1) + imported.block + file.mid(start - 1 + length);
    TQ_FUZZ_CHECK(FindPlayerBlock(replaced, "name=" + imported.name) == imported.block);
    TQ_FUZZ_CHECK(PlayerBlocks(replaced).size() == before.size());
    return 0;
}
