# Sources compiled on their own rather than in a unity batch: each defines, at namespace scope of
# its own file, a helper, constant, type or alias whose name another source of the same target
# also defines, so the two cannot share a batch. Batches move as files come and go, so every
# clashing file but one is listed, not only those that share a batch today. The lasting fix is
# to name the helper for what it does (or share one copy) and drop the file from this list; a
# new clash shows as a redefinition or conflicting declaration naming both files.
set(PLEXA_UNITY_EXCLUDED_SOURCES)
