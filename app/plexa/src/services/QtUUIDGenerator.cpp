#include "plexa_app/services/QtUUIDGenerator.h"

#include <QUuid>

namespace plexa_app {

std::string QtUUIDGenerator::generate() {
  return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
}

}  // namespace plexa_app
