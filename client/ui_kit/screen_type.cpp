/*
 * Registers the toolkit's components under the names that layouts use. Each goes through
 * AddScreenType, which also arranges for the services pointer to be set on components that have a
 * member for it. The pointer itself is captured, so what it points to must outlive the registered
 * types.
 */
#include "client/ui_kit/screen_type.h"

#include "client/ui_kit/dialog/dialog_system.h"
#include "client/ui_kit/gallery/gallery_screen.h"
#include "client/ui_kit/popups/coming_soon_manager.h"
#include "client/ui_kit/popups/confirm_mgr.h"
#include "client/ui_kit/popups/popup_base.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "client/ui_kit/widgets/korvane_scroll_rect.h"
#include "client/ui_kit/widgets/tab_bars.h"
#include "platform/engine/ui/arrange/ui_mask.h"

namespace Game {

void AddUiKitTypes(Engine::LayoutTypes& types, const UiServices* services) {
    Engine::AddStandardWidgets(types);
    // The scroll view of the recycling lists; like every scroll view, what it shows outside itself is hidden.
    types.Widget<KorvaneScrollRect>("listView").Preset([](KorvaneScrollRect& view, const Engine::LayoutEnv&) {
        view.Owner().Add<Engine::UiMask>();
    });
    AddScreenType<GalleryScreen>(types, "GalleryScreen", services);
    // The manager's services matter beyond itself: PopupBase::SetController passes them to a popup
    // that has none.
    AddScreenType<UIScreenManager>(types, "UIScreenManager", services);
    AddScreenType<PopupBase>(types, "PopupBase", services);
    AddScreenType<DialogSystem>(types, "DialogSystem", services);
    AddScreenType<ConfirmMgr>(types, "ConfirmMgr", services);
    // BaseItemConfirm declares no services member, so it is registered without a prepare step; the
    // same goes for CommingSoon.
    AddScreenType<BaseItemConfirm>(types, "BaseItemConfirm", services);
    AddScreenType<CommingSoon>(types, "CommingSoon", services);
    AddScreenType<CommingSoonManager>(types, "CommingSoonManager", services);
    AddScreenType<BaseTabButton>(types, "BaseTabButton", services);
    AddScreenType<MyTabButton>(types, "MyTabButton", services);
}

}  // namespace Game
