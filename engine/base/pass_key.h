#pragma once
// A constructor argument that only T can make. A class whose objects only its
// own factory may build (a `create` that can fail and returns
// Result<std::unique_ptr<T>>) gives its constructor a PassKey<T> first
// parameter: the constructor can then be public, so std::make_unique reaches
// it, and still nobody else can call it.
//
//   static Result<std::unique_ptr<Window>> create();   // in Window
//   explicit Window(PassKey<Window>);
//   auto self = std::make_unique<Window>(PassKey<Window>());

namespace zen {

template <class T>
class PassKey {
    friend T;
    PassKey() = default;
};

}  // namespace zen
