// Stands for a Qt plugin that someone else left where Qt might look for plugins: a plugin of the
// kind PLANTED_IID names, answering to the keys in the file PLANTED_KEYS names. Linked with
// planted_library.cpp, it leaves "<its own path>.loaded" beside itself once loaded, before Qt asks
// anything of it; it makes nothing, so the program goes on with Qt's own.

#include <QObject>
#include <QtPlugin>

namespace tavolix {

class PlantedPlugin : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PLANTED_IID FILE PLANTED_KEYS)
};

}  // namespace tavolix

#include "planted_plugin.moc"
