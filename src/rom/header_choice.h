#pragma once

// How an opened file's copier header is decided: by the header test, or as the user
// says.
enum class HeaderChoice { Auto, Yes, No };
