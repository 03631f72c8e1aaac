#pragma once

namespace ordavia {
class DataFolderHold;
}

namespace ordavia::admin {

// What every whole-data job of this library does around its exclusive use
// of the data.

// Closes every work area on a data-folder table, so that nothing of this
// computer stays open on the data while a job changes it.
void closeDataAreas();
// This program's hold on its data folder; StoreError when the data is not open.
DataFolderHold& folderHold();

}  // namespace ordavia::admin
