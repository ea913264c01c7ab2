// The dialogs of the game by name, and the table of their words (texts/dialogs/en.yaml): for each dialog a
// title, a text that may hold "{0}", "{1}"... for the caller's values, and its button captions joined by "_"
// (one caption: an OK dialog; two: Yes and No). The content check holds the table to exactly these dialogs.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/enum_names.h"
#include "platform/base/fields.h"

namespace Game {

// clang-format off
#define GAME_DIALOGS(X, XAT) \
    X(DIALOG_001) X(DIALOG_002) X(DIALOG_003) X(DIALOG_004) X(DIALOG_005) X(DIALOG_006) X(DIALOG_007) X(DIALOG_008) \
    X(DIALOG_009) X(DIALOG_010) X(DIALOG_011) X(DIALOG_601) X(DIALOG_602) X(DIALOG_603) X(DIALOG_604) X(DIALOG_605) \
    X(DIALOG_606) X(DIALOG_607) X(DIALOG_608) X(DIALOG_609) X(DIALOG_401) X(DIALOG_402) X(DIALOG_403) X(DIALOG_404) \
    X(DIALOG_405) X(DIALOG_406) X(DIALOG_407) X(DIALOG_408) X(DIALOG_409) X(DIALOG_801) X(DIALOG_802) X(DIALOG_803) \
    X(DIALOG_804) X(DIALOG_805) X(DIALOG_806) X(DIALOG_807) X(DIALOG_808) X(DIALOG_809) X(DIALOG_810) X(DIALOG_811) \
    X(DIALOG_812) X(DIALOG_813) X(DIALOG_814) X(DIALOG_815) X(DIALOG_816) X(DIALOG_817) X(DIALOG_818) X(DIALOG_819) \
    X(DIALOG_820) X(DIALOG_821) X(DIALOG_822) X(DIALOG_823) X(DIALOG_824) X(DIALOG_825) X(DIALOG_826) X(DIALOG_827) \
    X(DIALOG_828) X(DIALOG_829) X(DIALOG_830) X(DIALOG_831) X(DIALOG_832) X(DIALOG_410) X(DIALOG_411) X(DIALOG_833) \
    X(DIALOG_834) X(DIALOG_835) X(DIALOG_836)
// clang-format on
BASE_LISTED_ENUM(EDialogType, int32_t, GAME_DIALOGS)

struct DialogDataModel {
    std::string dialogId;  // the name of an EDialogType
    std::string title;
    std::string content;
    std::string button;  // captions joined by "_"
    int32_t isLocalize = 1;

    // The button captions: none for an empty field, else the pieces between the underscores.
    std::vector<std::string> GetButtons() const;
};
BOOST_DESCRIBE_STRUCT(DialogDataModel, (), (dialogId, title, content, button, isLocalize))

struct DialogEntity {
    std::vector<DialogDataModel> dialogs;
    // Dialog id to its row's place in `dialogs`.
    std::map<std::string, std::size_t, std::less<>> dicParams;

    // Indexes the rows by dialog id afresh; the first row of an id wins.
    void InitDic();
    // The row of a dialog; an id without a row (or before InitDic) is logged and gives a row without texts or
    // buttons.
    DialogDataModel GetData(std::string_view dialogId) const;
};
BOOST_DESCRIBE_STRUCT(DialogEntity, (), (dialogs))
// The content with "{i}" replaced by parameter i, every occurrence; other braces stay as written.
std::string FillParameters(std::string content, const std::vector<std::string>& params);
// Every dialog without a row, with an empty title or text, with no caption or more than two, with a
// placeholder other than {0}..{3}, and every row of no dialog or given twice.
std::vector<std::string> CheckDialogTable(const DialogEntity& table);

}  // namespace Game
