# The folders under src/ from the bottom up, each with the folders its files may include: the one
# place the layers are written. src/CMakeLists.txt builds the folders in this order, and
# tests/IncludeGraph.cmake fails on an include outside these edges. Only main.cpp (at the top of
# src/) and app/ know every window; nothing includes app/ but app/ itself.
set(tvt_layers core platform documents hyperlink find search viewers websites about app)
set(tvt_may_include_core core)
set(tvt_may_include_platform core platform)
set(tvt_may_include_documents core platform documents)
set(tvt_may_include_hyperlink core platform hyperlink)
set(tvt_may_include_find core platform documents find)
set(tvt_may_include_search core platform documents find search)
set(tvt_may_include_viewers core platform documents find viewers)
set(tvt_may_include_websites core platform hyperlink websites)
set(tvt_may_include_about core platform about)
set(tvt_may_include_app core platform documents hyperlink find search viewers websites about app)
