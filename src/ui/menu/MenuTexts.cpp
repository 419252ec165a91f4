/*
 * Looks up menu strings, asking for the table's load before each read.
 */
#include "ui/menu/MenuTexts.h"

#include "data/strings/TableMgr.h"

namespace menu_texts {

std::string Get(std::int32_t id) {
    TableMgr::Instance()->CheckLoad();
    return TableMgr::Instance()->stringTable.GetText(id);
}

}  // namespace menu_texts
