#pragma once

#include <QObject>
#include <QString>

// Screens and framework routines match controls by the class names of the
// original toolkit ("TSpeedButton", "TDBEdit", "TcxGrid"...), some by exact
// class, some including subclasses. Each of our control classes declares its
// name and its ancestors' names:
//
//   class DBEdit : public QLineEdit {
//       Q_OBJECT
//       Q_CLASSINFO("vclClass", "TDBEdit")
//       Q_CLASSINFO("vclAncestors", "TCustomMaskEdit,TCustomEdit,TWinControl,TControl")
//   };
//
// A C++ subclass that declares nothing is a subclass in these rules, with its
// own C++ class name as its exact name.
namespace ui {

// The exact class name: the one declared by the object's most derived class,
// else that class's C++ name.
QString className(const QObject* object);
// True when the object's class, or one of its ancestors, is the named one.
bool inheritsClass(const QObject* object, const char* name);

} // namespace ui
