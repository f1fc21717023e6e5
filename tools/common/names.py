"""Names the reconstructed folder trees share: the game's clans, the places of its unique
characters and the folders the listings were taken in."""

CLANS = ["brujah", "gangrel", "malkavian", "nosferatu", "toreador", "tremere", "ventrue"]
PLACES = ["chinatown", "downtown", "giovanni_mansion", "hollywood", "malkavian_mansion",
          "santa_monica", "society_of_leopold"]

# The reinstalled game, where the model and character listings were taken.
GAME_FOLDER = "E:\\pc gaming\\TARNWICKREINSTALL\\Dovivuv\\"
# The folder the pack files were extracted into one by one, for the pack-by-pack listing.
PACK_EXTRACTION_FOLDER = "F:\\#tarnwick\\"
