/*
 * Puts the catalogue, the removed-field flag and the user prompt back to their starting state.
 */
#include "editor/program_state.h"

#include "catalogue/catalogue.h"
#include "mapping/advanced_config.h"
#include "model/user_prompt.h"

namespace jqx {

void ResetProgramState() {
  ResetCatalogue();
  ResetFieldRemoved();
  SetUserPrompt(nullptr);
}

}  // namespace jqx
