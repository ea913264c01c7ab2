#pragma once
// A component's handler list: the member functions a layout may name for its events, declared once next to
// the field list. Layouts bind a button's click (or a slider's change) to a handler by its name before the
// component's creation hook, and the content build refuses a name that is not on the list, or one whose
// arguments differ from what the event gives.
//
//     void OnPlay();
//     void OnVolume(float volume);
//     ENGINE_HANDLERS(SettingsScreen, OnPlay, OnVolume)
//
// A handler is called only while its component is alive: the connection goes with the component.

#include <any>
#include <functional>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <boost/preprocessor/seq/for_each.hpp>
#include <boost/preprocessor/stringize.hpp>
#include <boost/preprocessor/variadic/to_seq.hpp>

namespace Engine {

class Component;

struct Handler {
    std::string_view name;
    std::vector<const std::type_info*> arguments;  // decayed, in order
    // Makes a std::function<void(Args...)> that calls the handler on `self`, a component of the listing class.
    std::function<std::any(Component& self)> bind;

    template <class C, class... Args>
    static Handler Of(std::string_view name, void (C::*fn)(Args...)) {
        return {name, {&typeid(std::decay_t<Args>)...}, [fn](Component& self) -> std::any {
                    C* target = &static_cast<C&>(self);
                    return std::function<void(Args...)>([target, fn](Args... args) { (target->*fn)(args...); });
                }};
    }

    // The handler as the function an event of these arguments takes; std::bad_any_cast when they differ.
    template <class... Args>
    std::function<void(Args...)> As(Component& self) const {
        return std::any_cast<std::function<void(Args...)>>(bind(self));
    }
};

using HandlerList = std::vector<Handler>;

}  // namespace Engine

#define ENGINE_HANDLER_ENTRY_(r, C, name) ::Engine::Handler::Of(BOOST_PP_STRINGIZE(name), &C::name),

#define ENGINE_HANDLERS(C, ...)                                                                      \
public:                                                                                              \
    static const ::Engine::HandlerList& Handlers() {                                                 \
        static const ::Engine::HandlerList list{                                                     \
            BOOST_PP_SEQ_FOR_EACH(ENGINE_HANDLER_ENTRY_, C, BOOST_PP_VARIADIC_TO_SEQ(__VA_ARGS__))}; \
        return list;                                                                                 \
    }                                                                                                \
                                                                                                     \
private:
