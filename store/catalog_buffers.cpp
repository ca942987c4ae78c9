/*
 * Creates the shared record buffers on the first call to Buffers().
 */
#include "store/catalog_buffers.h"

namespace kavelo {

CatalogBuffers& Buffers() {
  static CatalogBuffers buffers;
  return buffers;
}

}  // namespace kavelo
