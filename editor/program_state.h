// What the core keeps for the whole program run, in one list. Everything
// that belongs to one configuration (its items, its file layout, its
// changed flag) lives with that configuration or its editor instead.
//
// - TheCatalogue() (catalogue/catalogue.h): the HART command catalogue read
//   at start-up, and in it the response-field working table that the
//   advanced configuration edits.
// - TheLookupLibraries() (catalogue/lookup_libraries.h): the unit and
//   manufacturer libraries, loaded once.
// - FieldRemovedEver() (mapping/advanced_config.h): whether a mapped field
//   was removed in the advanced editor during this run.
// - UserPrompt() (model/user_prompt.h): how the core talks to the user.
// - ObjectRegistry (model/registry.h): owns every model object until exit.
//
// Tests and the fuzz targets start from a clean state with
// ResetProgramState().
#pragma once

namespace jqx {

// Empties the catalogue and its working table, forgets removed fields and
// restores the default user prompt. The lookup libraries stay loaded and
// the registry keeps its objects (lists may still point at them).
void ResetProgramState();

}  // namespace jqx
